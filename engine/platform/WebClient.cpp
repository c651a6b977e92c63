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
    WebRequestSpec spec;
    spec.url = url;
    spec.options = defaults_;
    return Send(std::move(spec), std::move(onDone));
}

std::shared_ptr<WebRequest> WebClient::GetImage(const std::string& url, WebCallback onDone)
{
    WebRequestSpec spec;
    spec.url = url;
    spec.decodeImage = true;
    spec.options = defaults_;
    return Send(std::move(spec), std::move(onDone));
}

std::shared_ptr<WebRequest> WebClient::PostForm(const std::string& url, const WebFields& form,
                                                const WebFields& headers, WebCallback onDone)
{
    WebRequestSpec spec;
    spec.method = WebRequestSpec::Method::PostForm;
    spec.url = url;
    spec.form = form;
    spec.headers = headers;
    spec.options = defaults_;
    return Send(std::move(spec), std::move(onDone));
}

}  // namespace ink
