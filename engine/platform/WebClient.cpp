#include "engine/platform/WebClient.h"

#include <curl/curl.h>

#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <utility>

#include "engine/core/Log.h"

namespace gh {
namespace {

struct Job {
    std::uint64_t id = 0;
    std::string url;
    WebRequestInfo info;
    long timeoutMs = 0;
};

// One transfer under way on the worker thread.
struct Transfer {
    Job job;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string reply;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
        if (headers) curl_slist_free_all(headers);
    }
};

size_t CollectReply(char* data, size_t size, size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

WebResponse NetworkFailure(std::string text, bool timedOut = false) {
    WebResponse r;
    r.error = WebError::Network;
    r.errorText = std::move(text);
    r.timedOut = timedOut;
    return r;
}

}  // namespace

class WebClient::Worker {
public:
    explicit Worker(WebDeliveryQueue& out) : out_(out) {
        InitCurlOnce();
        multi_ = curl_multi_init();
        thread_ = std::thread([this] { Run(); });
    }

    ~Worker() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        curl_multi_wakeup(multi_);
        thread_.join();
        curl_multi_cleanup(multi_);
    }

    void Submit(Job job) {
        {
            std::lock_guard lock(mutex_);
            incoming_.push_back(std::move(job));
        }
        curl_multi_wakeup(multi_);
    }

private:
    void Run() {
        for (;;) {
            std::deque<Job> jobs;
            {
                std::lock_guard lock(mutex_);
                if (stop_) break;
                jobs.swap(incoming_);
            }
            for (auto& job : jobs) Start(std::move(job));

            int running = 0;
            curl_multi_perform(multi_, &running);
            int left = 0;
            while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
                if (msg->msg == CURLMSG_DONE) Finish(msg->easy_handle, msg->data.result);
            }
            curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
        }
        // Abandon whatever is still under way.
        for (auto& [easy, transfer] : transfers_) curl_multi_remove_handle(multi_, easy);
        transfers_.clear();
    }

    void Start(Job job) {
        auto t = std::make_unique<Transfer>();
        t->job = std::move(job);
        t->easy = curl_easy_init();
        if (!t->easy) {
            out_.Arrive(t->job.id, NetworkFailure("Could not start the transfer"));
            return;
        }
        CURL* e = t->easy;
        const WebRequestInfo& info = t->job.info;
        curl_easy_setopt(e, CURLOPT_URL, t->job.url.c_str());
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, t->job.timeoutMs);
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &CollectReply);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, &t->reply);
        curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
        if (info.method == WebMethod::Post) {
            curl_easy_setopt(e, CURLOPT_POST, 1L);
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(info.body.size()));
            curl_easy_setopt(e, CURLOPT_POSTFIELDS, info.body.c_str());
        } else {
            curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
        }
        for (const auto& [name, value] : info.headers) {
            std::string line = name + ": " + value;
            t->headers = curl_slist_append(t->headers, line.c_str());
        }
        // No "Expect: 100-continue" round trip before larger bodies.
        t->headers = curl_slist_append(t->headers, "Expect:");
        curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);

        if (curl_multi_add_handle(multi_, e) != CURLM_OK) {
            out_.Arrive(t->job.id, NetworkFailure("Could not start the transfer"));
            return;
        }
        transfers_.emplace(e, std::move(t));
    }

    void Finish(CURL* easy, CURLcode code) {
        auto it = transfers_.find(easy);
        if (it == transfers_.end()) return;
        std::unique_ptr<Transfer> t = std::move(it->second);
        transfers_.erase(it);
        curl_multi_remove_handle(multi_, easy);

        WebResponse r;
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        r.status = status;
        r.text = std::move(t->reply);
        if (code != CURLE_OK) {
            r.error = WebError::Network;
            r.timedOut = code == CURLE_OPERATION_TIMEDOUT;
            r.errorText = r.timedOut ? "Request timeout"
                                     : (t->errorBuffer[0] ? t->errorBuffer : curl_easy_strerror(code));
        } else if (status >= 400) {
            r.error = WebError::Http;
            r.errorText = "HTTP error " + std::to_string(status);
        }
        out_.Arrive(t->job.id, std::move(r));
    }

    WebDeliveryQueue& out_;
    CURLM* multi_ = nullptr;
    std::unordered_map<CURL*, std::unique_ptr<Transfer>> transfers_;  // worker thread only
    std::mutex mutex_;
    std::deque<Job> incoming_;
    bool stop_ = false;
    std::thread thread_;
};

WebClient::WebClient(WebClientSettings settings) : settings_(std::move(settings)) {
    if (settings_.defaultTimeout.count() <= 0) settings_.defaultTimeout = std::chrono::milliseconds(30000);
}

WebClient::~WebClient() {
    worker_.reset();
    queue_.Abandon();
}

std::string WebClient::UrlFor(const std::string& path) const {
    const std::string& base = settings_.serverAddress;
    if (!base.empty() && base.back() == '/' && !path.empty() && path.front() == '/')
        return base + path.substr(1);
    return base + path;
}

WebRequestHandle WebClient::Send(WebRequestInfo info, WebCallback onDone) {
    auto request = std::make_shared<WebRequest>(info);
    std::uint64_t id = queue_.Add(request, std::move(onDone));
    if (settings_.serverAddress.empty()) {
        if (!loggedOffline_) {
            Log::Info("WebClient: no server address set, requests are not sent");
            loggedOffline_ = true;
        }
        queue_.Arrive(id, NetworkFailure("No server address set"));
        return request;
    }
    if (!worker_) worker_ = std::make_unique<Worker>(queue_);
    Job job;
    job.id = id;
    job.url = UrlFor(info.path);
    job.timeoutMs =
        static_cast<long>(info.timeout.count() > 0 ? info.timeout.count() : settings_.defaultTimeout.count());
    job.info = std::move(info);
    worker_->Submit(std::move(job));
    return request;
}

int WebClient::Pump() {
    return queue_.Deliver();
}

}  // namespace gh
