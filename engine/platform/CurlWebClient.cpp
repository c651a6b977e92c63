/*
 * Runs web requests with libcurl's multi interface on one worker thread and hands the responses
 * back on the main thread. Send queues a Job and wakes the worker; Run starts it, drives the
 * transfers and passes finished ones to Finish, which puts a Letter in the Mailbox. A delivery
 * posted to the Dispatcher then empties the mailbox and calls the callbacks. Two locks divide the
 * shared state: mutex_ guards the incoming queue, the mailbox's own mutex guards its letters and
 * the outstanding count. The mailbox is held by shared_ptr, so a delivery still queued after the
 * client is destroyed finds it closed and does nothing.
 */
#include "engine/platform/CurlWebClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <mutex>

#include "engine/core/Dispatcher.h"
#include "engine/core/Guard.h"
#include "engine/core/Image.h"
#include "engine/core/Log.h"

namespace ink {

// One request and the memory curl uses for it. Curl keeps raw pointers to the Job, its error
// buffer, post body and header list, so they must stay in place until the easy handle is cleaned
// up. Moving the owning unique_ptr does not move the Job.
struct CurlWebClient::Job
{
    std::uint64_t order = 0;  // in the order sent
    std::shared_ptr<WebRequest> request;
    WebCallback callback;
    WebRequestSetup setup;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string postBody;
    std::string body;
    bool tooLarge = false;
    // Stays empty when there is no detailed message; Finish then falls back to curl's general text
    // for the result code.
    char errorText[CURL_ERROR_SIZE] = {};

    // The easy handle goes first because it still refers to the header list. It must already be
    // out of the multi handle by then.
    ~Job()
    {
        if (easy) curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }
};

// Finished responses on their way to the main thread.
struct CurlWebClient::Mailbox
{
    struct Letter
    {
        std::uint64_t order = 0;
        std::shared_ptr<WebRequest> request;
        WebCallback callback;
        WebResponse response;
    };
    // Guards letters and outstanding. A finished request changes both under one lock, so a reader
    // never sees it counted in neither or in both.
    std::mutex mutex;
    std::condition_variable finished;  // a letter came in (lockstep deliveries wait for it)
    std::vector<Letter> letters;
    std::size_t outstanding = 0;  // sent, not yet in `letters`
    bool closed = false;          // main thread: the client is gone
    bool deliveryPosted = false;  // main thread
    bool lockstep = false;
    std::uint64_t sent = 0;  // main thread: requests sent so far

    // Main thread. Posts one delivery unless one is already waiting.
    static void PostDelivery(Dispatcher& dispatcher, const std::shared_ptr<Mailbox>& box)
    {
        if (box->deliveryPosted || box->closed) return;
        box->deliveryPosted = true;
        // Runs inside this dispatcher, so the reference is good whenever the action runs.
        dispatcher.Post([&dispatcher, box] { Deliver(dispatcher, box); });
    }

    static void Deliver(Dispatcher& dispatcher, const std::shared_ptr<Mailbox>& box)
    {
        // Cleared before the callbacks run, so that a callback which sends another request can
        // post the next delivery.
        box->deliveryPosted = false;
        if (box->closed) return;
        std::vector<Letter> batch;
        bool more;
        {
            std::unique_lock lock(box->mutex);
            // In lockstep every request sent so far is answered now, however long it takes.
            if (box->lockstep) box->finished.wait(lock, [&] { return box->outstanding == 0; });
            // Taking the letters out lets the callbacks run without the lock, which Send needs
            // too. Requests finishing after this point were still outstanding here, so more is
            // true and another delivery will fetch them.
            batch.swap(box->letters);
            more = box->outstanding > 0;
        }
        // Transfers end in any order; sorting by send order makes lockstep runs repeatable, so
        // letters arriving as 3, 1, 2 are delivered as 1, 2, 3.
        if (box->lockstep)
            std::sort(batch.begin(), batch.end(),
                      [](const Letter& a, const Letter& b) { return a.order < b.order; });
        for (auto& letter : batch) {
            if (box->closed) break;  // a callback destroyed the client
            Guarded("web response",
                    [&] { letter.request->Deliver(std::move(letter.response), letter.callback); });
        }
        if (more) PostDelivery(dispatcher, box);  // the next frame looks again
    }
};

namespace {

std::once_flag g_curlInit;

size_t WriteBody(char* data, size_t size, size_t count, void* user)
{
    auto* job = static_cast<CurlWebClient::Job*>(user);
    size_t n = size * count;
    // Counts the bytes after decompression, which an announced length does not show. A body of
    // exactly the limit passes: with a limit of 10, 6 + 4 bytes are kept and 6 + 5 abort the
    // transfer.
    if (job->body.size() + n > job->setup.options.maxResponseBytes) {
        job->tooLarge = true;
        return 0;  // anything but n aborts the transfer
    }
    job->body.append(data, n);
    return n;
}

// Curl calls this on the worker during a transfer; a non-zero return aborts it. A cancelled
// request thus still ends in Finish, as an error, and leaves the outstanding count.
int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    auto* job = static_cast<CurlWebClient::Job*>(user);
    return job->request->cancelled() ? 1 : 0;
}

// Builds name=value pairs joined by &, percent-encoding both sides so that separators inside the
// data stay data: the field "a b" with value "1&2" becomes a%20b=1%262. The easy handle must exist
// already.
std::string EncodeForm(CURL* easy, const WebFields& form)
{
    std::string out;
    for (const auto& [name, value] : form) {
        if (!out.empty()) out += '&';
        char* n = curl_easy_escape(easy, name.data(), static_cast<int>(name.size()));
        char* v = curl_easy_escape(easy, value.data(), static_cast<int>(value.size()));
        out += n ? n : "";
        out += '=';
        out += v ? v : "";
        curl_free(n);
        curl_free(v);
    }
    return out;
}

// A line break in a name or value would end the header early and start another one, a NUL would
// cut the line short when it is passed as a C string, and a colon in the name would shift where
// the value begins.
bool HeaderIsSafe(const std::pair<std::string, std::string>& h)
{
    auto bad = [](char c) { return c == '\r' || c == '\n' || c == '\0'; };
    return !h.first.empty() && std::none_of(h.first.begin(), h.first.end(), bad) &&
           h.first.find(':') == std::string::npos && std::none_of(h.second.begin(), h.second.end(), bad);
}

}  // namespace

CurlWebClient::CurlWebClient(Dispatcher& dispatcher) : CurlWebClient(dispatcher, Settings{}) {}

CurlWebClient::CurlWebClient(Dispatcher& dispatcher, Settings settings)
    : dispatcher_(dispatcher), settings_(settings), mailbox_(std::make_shared<Mailbox>())
{
    mailbox_->lockstep = settings.lockstep;
    // Curl's global set-up is done once per process, however many clients are made.
    std::call_once(g_curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    multi_ = curl_multi_init();
    // Started last, because Run uses the multi handle and the mailbox straight away.
    worker_ = std::thread([this] { Run(); });
}

CurlWebClient::~CurlWebClient()
{
    mailbox_->closed = true;
    // The flag is set before the wake-up, so the worker sees it when its poll returns. The join
    // must come before the multi handle is cleaned up, since the worker uses that handle until it
    // ends.
    stopping_ = true;
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
    if (worker_.joinable()) worker_.join();
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

std::size_t CurlWebClient::inFlight() const
{
    std::lock_guard lock(mailbox_->mutex);
    return mailbox_->outstanding;
}

std::size_t CurlWebClient::readyToDeliver() const
{
    std::lock_guard lock(mailbox_->mutex);
    return mailbox_->letters.size();
}

std::shared_ptr<WebRequest> CurlWebClient::Send(WebRequestSetup setup, WebCallback onDone)
{
    auto job = std::make_unique<Job>();
    job->order = ++mailbox_->sent;
    job->request = std::make_shared<WebRequest>(setup.url);
    job->callback = std::move(onDone);
    job->setup = std::move(setup);
    // Copied out now because the job, and with it the request pointer, is given away below.
    auto request = job->request;
    // An offline request goes through the mailbox like a real one but never reaches the worker, so
    // it is not added to outstanding.
    if (settings_.offline) {
        WebResponse response;
        response.isError = true;
        response.error = "offline";
        response.finalUrl = job->setup.url;
        {
            std::lock_guard lock(mailbox_->mutex);
            mailbox_->letters.push_back(
                {job->order, job->request, std::move(job->callback), std::move(response)});
        }
        Mailbox::PostDelivery(dispatcher_, mailbox_);
        return request;
    }
    {
        std::lock_guard lock(mailbox_->mutex);
        // Counted before the worker can see the job. The other way round, a quick failure could
        // decrement the unsigned count from zero and wrap it.
        ++mailbox_->outstanding;
    }
    {
        std::lock_guard lock(mutex_);
        incoming_.push_back(std::move(job));
    }
    // Ends the worker's poll early. A wake-up sent while it is not polling makes its next poll
    // return at once, so the new job does not wait out the second.
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
    Mailbox::PostDelivery(dispatcher_, mailbox_);
    return request;
}

// Runs on the worker. The job either ends up in active_, to be finished by Run, or goes to Finish
// here and is destroyed on return, so it is answered once.
void CurlWebClient::Start(std::unique_ptr<Job> job)
{
    const WebRequestSetup& setup = job->setup;
    if (std::string why = Refusal(setup); !why.empty()) {
        std::snprintf(job->errorText, sizeof job->errorText, "%s", why.c_str());
        Finish(*job, CURLE_UNSUPPORTED_PROTOCOL);
        return;
    }
    CURL* easy = curl_easy_init();
    job->easy = easy;
    if (!easy) {
        Finish(*job, CURLE_FAILED_INIT);
        return;
    }
    curl_easy_setopt(easy, CURLOPT_URL, setup.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, job.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, job->errorText);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirect targets become known only during the transfer, so curl has to check them: with
    // secureOnly, a hop from https to http fails the request.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, setup.options.secureOnly ? "https" : "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(setup.options.maxRedirects));
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // A request's own certificate file takes precedence over the client's. With neither set,
    // curl's default store applies.
    const std::string& trusted = setup.options.trustedCertificates.empty()
                                     ? settings_.trustedCertificates
                                     : setup.options.trustedCertificates;
    if (!trusted.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, trusted.c_str());
    // This limit covers the whole transfer, connecting included; the next one covers only the
    // connection phase.
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(setup.options.timeout.count()));
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(setup.options.connectTimeout.count()));
    // Lets curl refuse early when the server announces a larger size; WriteBody enforces the limit
    // when no size is announced.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE,
                     static_cast<curl_off_t>(setup.options.maxResponseBytes));
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");  // whatever curl can decompress
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WriteBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, job.get());
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &Progress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, job.get());
    // Curl leaves the progress callback uncalled unless this is switched off, and cancelling
    // depends on that callback.
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);

    for (const auto& header : setup.headers) {
        if (!HeaderIsSafe(header)) {
            Log::Error("web request to " + setup.url + ": header \"" + header.first +
                       "\" dropped (malformed)");
            continue;
        }
        std::string line = header.first + ": " + header.second;
        job->headers = curl_slist_append(job->headers, line.c_str());
    }
    if (setup.method == WebRequestSetup::Method::PostForm) {
        job->postBody = EncodeForm(easy, setup.form);
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(job->postBody.size()));
        // Curl does not copy this data, which is why the encoded form is kept in the job.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, job->postBody.c_str());
        job->headers = curl_slist_append(job->headers, "Expect:");  // no 100-continue round trip
    }
    if (job->headers) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, job->headers);

    CURLMcode rc = curl_multi_add_handle(static_cast<CURLM*>(multi_), easy);
    if (rc != CURLM_OK) {
        std::snprintf(job->errorText, sizeof job->errorText, "%s", curl_multi_strerror(rc));
        Finish(*job, CURLE_FAILED_INIT);
        return;
    }
    active_.push_back(std::move(job));
}

// Turns a job's outcome into a response and posts it as a letter. The request and callback are
// moved out, so the job is good only for destruction afterwards.
void CurlWebClient::Finish(Job& job, int curlResult)
{
    WebResponse response;
    const WebRequestOptions& options = job.setup.options;
    if (job.easy) {
        long status = 0;
        char* effective = nullptr;
        curl_easy_getinfo(job.easy, CURLINFO_RESPONSE_CODE, &status);
        // The address belongs to the easy handle, so it is copied into the response while the
        // handle is alive.
        curl_easy_getinfo(job.easy, CURLINFO_EFFECTIVE_URL, &effective);
        response.status = status;
        response.finalUrl = effective ? effective : job.setup.url;
    } else {
        response.finalUrl = job.setup.url;
    }
    auto result = static_cast<CURLcode>(curlResult);
    // Tested first because an abort by WriteBody reaches here as a general write error, which
    // would hide the real cause.
    if (job.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
        response.isError = true;
        response.error = "response larger than " + std::to_string(options.maxResponseBytes) + " bytes";
    } else if (result == CURLE_OPERATION_TIMEDOUT) {
        response.isError = true;
        response.error =
            "timed out: " + std::string(job.errorText[0] ? job.errorText : curl_easy_strerror(result));
    } else if (result != CURLE_OK) {
        response.isError = true;
        // A status counts only once the transfer itself succeeded: 404 becomes the error "HTTP
        // 404", while 304 is not an error.
        response.error = job.errorText[0] ? job.errorText : curl_easy_strerror(result);
    } else if (response.status >= 400) {
        response.isError = true;
        response.error = "HTTP " + std::to_string(response.status);
    }
    // Moved for failures too, so an error response keeps the server's error page or whatever part
    // had arrived.
    response.body = std::move(job.body);
    // Decoding happens on the worker, which spares the main thread the work. A picture that cannot
    // be decoded makes the response an error but leaves its status and body as received.
    if (!response.isError && job.setup.decodeImage) {
        try {
            const auto* bytes = reinterpret_cast<const std::uint8_t*>(response.body.data());
            response.image =
                DecodeImageMemory({bytes, response.body.size()}, response.finalUrl, options.maxImagePixels);
        } catch (const ImageDecodeError& e) {
            response.isError = true;
            response.error = e.what();
        }
    }
    {
        // The worker lets go of the request as it hands it over: once delivered, a request that
        // nobody else holds is gone, whenever the worker gets round to destroying the job.
        std::lock_guard lock(mailbox_->mutex);
        mailbox_->letters.push_back(
            {job.order, std::move(job.request), std::move(job.callback), std::move(response)});
        --mailbox_->outstanding;
    }
    mailbox_->finished.notify_all();
}

void CurlWebClient::Run()
{
    auto* multi = static_cast<CURLM*>(multi_);
    while (!stopping_) {
        std::vector<std::unique_ptr<Job>> fresh;
        {
            std::lock_guard lock(mutex_);
            // Swapped out so that starting the jobs does not hold the lock Send needs.
            fresh.swap(incoming_);
        }
        for (auto& job : fresh) Start(std::move(job));

        int running = 0;
        curl_multi_perform(multi, &running);
        int queued = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
            if (msg->msg != CURLMSG_DONE) continue;
            // Both values are read before the handle is removed, because the message does not
            // survive that call.
            CURL* easy = msg->easy_handle;
            CURLcode result = msg->data.result;
            curl_multi_remove_handle(multi, easy);
            auto it =
                std::find_if(active_.begin(), active_.end(), [&](const auto& j) { return j->easy == easy; });
            if (it == active_.end()) continue;
            // The job leaves active_ before Finish and is destroyed at the end of this pass, when
            // its handle is already out of the multi handle.
            std::unique_ptr<Job> job = std::move(*it);
            active_.erase(it);
            Finish(*job, result);
        }
        // Sleeps until there is socket activity, a wake-up or a second has passed, even with no
        // transfers, so an idle worker does not spin.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    // Shutting down: abort what is running; nobody is left to deliver to.
    for (auto& job : active_) curl_multi_remove_handle(multi, job->easy);
    active_.clear();
    std::lock_guard lock(mutex_);
    incoming_.clear();
}

}  // namespace ink
