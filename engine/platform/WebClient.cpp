/*
 * Builds web requests, decides which addresses may be used and records how a request ended. The
 * GET, image and form calls each fill a setup with the client's default options and hand it to
 * Send. Refusal turns the address check into an error text, empty when nothing objects. Deliver
 * stores the response before the callback sees it.
 */
#include "engine/platform/WebClient.h"

#include <algorithm>
#include <cctype>

namespace ink {
namespace {

std::string Lower(std::string s)
{
    // The unsigned char parameter matters: std::tolower is undefined for negative values other
    // than EOF, which a plain char can hold for non-ASCII bytes.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// 127.a.b.c with every part a decimal number up to 255.
bool IsLoopbackIPv4(const std::string& host)
{
    int parts = 0;
    std::size_t start = 0;
    // The bound includes host.size() so that a trailing dot yields one more, empty part and is
    // rejected: "127.0.0.1." fails, while "127.1" ends with two parts and fails the count.
    while (start <= host.size()) {
        std::size_t dot = host.find('.', start);
        std::string part = host.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        // At most three digits also keeps std::stoi below from overflowing.
        if (part.empty() || part.size() > 3 ||
            !std::all_of(part.begin(), part.end(), [](unsigned char c) { return std::isdigit(c); }))
            return false;
        if (std::stoi(part) > 255 || (parts == 0 && part != "127")) return false;
        ++parts;
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return parts == 4;
}

}  // namespace

bool IsSecureAddress(const std::string& url, std::string* why)
{
    auto fail = [&](const char* reason) {
        if (why) *why = reason;
        return false;
    };
    if (std::any_of(url.begin(), url.end(), [](unsigned char c) { return c <= ' ' || c == 0x7f; }))
        return fail("spaces or control characters in the address");
    auto sep = url.find("://");
    if (sep == std::string::npos) return fail("not an absolute address");
    const std::string scheme = Lower(url.substr(0, sep));
    const std::string rest = url.substr(sep + 3);
    const std::string authority = rest.substr(0, rest.find_first_of("/?#"));
    const std::size_t at = authority.rfind('@');
    std::string host = Lower(at == std::string::npos ? authority : authority.substr(at + 1));
    if (!host.empty() && host.front() == '[') {
        // Keeps the brackets and drops the port: "[::1]:8080" becomes "[::1]". Without a closing
        // bracket, npos + 1 wraps to 0 and the host comes out empty.
        host = host.substr(0, host.find(']') + 1);
    } else {
        host = host.substr(0, host.find(':'));
    }
    if (host.empty() || host == "[") return fail("no host in the address");
    if (scheme == "https") return true;
    if (scheme != "http") return fail("only https addresses are used");
    if (host == "localhost" || host == "[::1]" || IsLoopbackIPv4(host)) return true;
    return fail("plain http is used only on the loopback address; use https");
}

std::string WebClient::Refusal(const WebRequestSetup& setup)
{
    std::string why;
    // With secureOnly off, the address is not examined at all.
    if (setup.options.secureOnly && !IsSecureAddress(setup.url, &why))
        return "refused " + setup.url + ": " + why;
    return {};
}

void WebRequest::Deliver(WebResponse response, const WebCallback& callback)
{
    // A cancelled request still ends as done, but with an error in place of whatever arrived, and
    // its callback is not run.
    if (cancelled_) {
        response = WebResponse{};
        response.isError = true;
        response.error = "cancelled";
    }
    response_ = std::move(response);
    done_ = true;
    if (callback && !cancelled_) callback(response_);
}

std::shared_ptr<WebRequest> WebClient::Get(const std::string& url, WebCallback onDone)
{
    WebRequestSetup setup;
    setup.url = url;
    setup.options = defaults_;
    return Send(std::move(setup), std::move(onDone));
}

std::shared_ptr<WebRequest> WebClient::GetImage(const std::string& url, WebCallback onDone)
{
    WebRequestSetup setup;
    setup.url = url;
    setup.decodeImage = true;
    setup.options = defaults_;
    return Send(std::move(setup), std::move(onDone));
}

std::shared_ptr<WebRequest> WebClient::PostForm(const std::string& url, const WebFields& form,
                                                const WebFields& headers, WebCallback onDone)
{
    WebRequestSetup setup;
    setup.method = WebRequestSetup::Method::PostForm;
    setup.url = url;
    setup.form = form;
    setup.headers = headers;
    setup.options = defaults_;
    return Send(std::move(setup), std::move(onDone));
}

}  // namespace ink
