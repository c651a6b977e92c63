#include "engine/platform/WebClient.h"

namespace ink {

void WebRequest::Deliver(WebResponse response, const WebCallback& callback)
{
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
