#include "engine/platform/IWebClient.h"

#include <utility>

namespace gh {

WebRequestHandle IWebClient::Get(std::string path, WebCallback onDone) {
    WebRequestInfo info;
    info.method = WebMethod::Get;
    info.path = std::move(path);
    return Send(std::move(info), std::move(onDone));
}

WebRequestHandle IWebClient::Post(std::string path, std::string body, WebHeaders headers,
                                  WebCallback onDone) {
    WebRequestInfo info;
    info.method = WebMethod::Post;
    info.path = std::move(path);
    info.body = std::move(body);
    info.headers = std::move(headers);
    return Send(std::move(info), std::move(onDone));
}

}  // namespace gh
