/*
 * Performs blocking HTTP transfers with libcurl, for bodies kept in memory and for files on disk.
 * Both kinds fill in a Transfer, whose sink decides where the data goes, and hand it to one shared
 * function that sets up the curl handle and runs it. The curl callbacks get that Transfer back as
 * their user pointer; they enforce the size limit, watch for a stop and leave flags that later
 * select the error message. Downloads write to a part file that replaces the target only after the
 * transfer and the status have been checked.
 */
#include "engine/web/web_client.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <curl/curl.h>
#include <fmt/format.h>
#include <memory>
#include <mutex>
#include <unistd.h>

namespace engine {
namespace {

// The global set-up must be finished before the first handle is made; call_once makes other
// threads wait for it.
void initialiseCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct CurlDeleter {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using CurlHandle = std::unique_ptr<CURL, CurlDeleter>;
using HeaderList = std::unique_ptr<curl_slist, CurlDeleter>;

// What the curl callbacks share with the transfer.
struct Transfer {
    std::function<bool(std::string_view)> sink; // false stops the transfer
    std::optional<std::uint64_t> maxBytes;
    const DownloadProgress* onProgress = nullptr;
    std::stop_token stop;
    // Counts only the bytes the sink has accepted.
    std::uint64_t received = 0;
    // The last count given to onProgress, so an unchanged count is not reported twice and
    // download() can tell whether the final one is still due.
    std::uint64_t reported = 0;
    // curl reports a refused block as a plain write error, so this flag and the next tell the two
    // reasons apart.
    bool tooLarge = false;
    bool sinkFailed = false;
    std::vector<HttpHeader>* headers = nullptr; // response headers, when wanted
};

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n' || text.back() == ' ')) {
        text.remove_suffix(1);
    }
    return text;
}

// curl calls this once for each header line, the status line and the closing blank line included;
// the blank one has no colon and is dropped. A return value other than the line's length would
// abort the transfer.
std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto& t = *static_cast<Transfer*>(user);
    const std::string_view line(data, size * count);
    if (t.headers) {
        if (line.starts_with("HTTP/")) {
            t.headers->clear(); // a redirect or 100-continue: only the final response's headers count
        } else if (const auto colon = line.find(':'); colon != std::string_view::npos) {
            t.headers->push_back(
                {std::string(trimmed(line.substr(0, colon))), std::string(trimmed(line.substr(colon + 1)))});
        }
    }
    return line.size();
}

// Returning less than the block's length makes curl stop. With a limit of 100 and 90 received, a
// block of 10 passes, while one of 20 is refused before the sink sees any of it.
std::size_t onData(char* data, std::size_t size, std::size_t count, void* user) {
    auto& t = *static_cast<Transfer*>(user);
    const std::size_t length = size * count;
    if (t.maxBytes && t.received + length > *t.maxBytes) {
        t.tooLarge = true;
        return 0;
    }
    if (!t.sink(std::string_view(data, length))) {
        t.sinkFailed = true;
        return 0;
    }
    t.received += length;
    return length;
}

// curl also calls this while no data arrives, so a stalled transfer can still be stopped. A
// non-zero result ends it with CURLE_ABORTED_BY_CALLBACK.
int onTransferInfo(void* user, curl_off_t downloadTotal, curl_off_t downloadNow, curl_off_t, curl_off_t) {
    auto& t = *static_cast<Transfer*>(user);
    if (t.stop.stop_requested()) {
        return 1;
    }
    const auto now = static_cast<std::uint64_t>(downloadNow);
    // The pointer may be null and the function it points to may be empty, so both are tested.
    if (t.onProgress && *t.onProgress && now != t.reported) {
        t.reported = now;
        (*t.onProgress)(now, static_cast<std::uint64_t>(downloadTotal));
    }
    return 0;
}

// The two are independent: a transfer that breaks off midway can have both a status and an error.
struct Outcome {
    long status = 0;
    std::string error;
};

Outcome perform(const std::string& url, HttpMethod method, const std::string& body,
                const std::vector<HttpHeader>& headers, std::chrono::milliseconds timeout, Transfer& transfer) {
    if (!WebClient::isAllowedUrl(url)) {
        return {0, "only http and https addresses are allowed"};
    }
    initialiseCurlOnce();
    CurlHandle curl(curl_easy_init());
    if (!curl) {
        return {0, "cannot create a transfer"};
    }
    CURL* c = curl.get();
    char errorBuffer[CURL_ERROR_SIZE] = {};
    curl_slist* list = nullptr;
    for (const auto& h : headers) {
        // On failure the append returns null and leaves the old list alone, so the head is
        // replaced only on success; otherwise the list would leak.
        if (curl_slist* grown = curl_slist_append(list, (h.name + ": " + h.value).c_str())) {
            list = grown;
        }
    }
    HeaderList headerList(list);
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    // The check at the top sees just the first address; this holds redirect targets to the same
    // two schemes.
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
    // Without this curl may use signals for timeouts, which does not suit a process with several
    // threads.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout.count()));
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headerList.get());
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, onData);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &transfer);
    // Progress calls are off by default, and a stop request is noticed only through them.
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, onTransferInfo);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &transfer);
    // This lets curl refuse early when the server states a length; onData covers bodies that come
    // without one.
    if (transfer.maxBytes) {
        curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(*transfer.maxBytes));
    }
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, &transfer);
    // Put and Delete use curl's POST path below to carry the body; this replaces only the method
    // word that is sent.
    if (method == HttpMethod::Put || method == HttpMethod::Delete) {
        curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, method == HttpMethod::Put ? "PUT" : "DELETE");
    }
    if (method != HttpMethod::Get) {
        curl_easy_setopt(c, CURLOPT_POST, 1L);
        // With an explicit size, a body containing zero bytes is sent whole. curl does not copy
        // the data, so the body must last until the transfer ends.
        curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        curl_easy_setopt(c, CURLOPT_POSTFIELDS, body.data());
    }

    const CURLcode code = curl_easy_perform(c);
    Outcome outcome;
    // Read before the result code is examined, so that a failed transfer still reports the status
    // it received.
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &outcome.status);
    if (code == CURLE_OK) {
        return outcome;
    }
    if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        outcome.error = fmt::format("response larger than {} bytes", transfer.maxBytes.value_or(0));
    } else if (code == CURLE_ABORTED_BY_CALLBACK && transfer.stop.stop_requested()) {
        outcome.error = "cancelled";
    } else if (transfer.sinkFailed) {
        outcome.error = "cannot write the downloaded data";
    } else {
        // The buffer starts zeroed; if curl left no text in it, the general message for the code
        // is used.
        outcome.error = errorBuffer[0] != '\0' ? errorBuffer : curl_easy_strerror(code);
    }
    return outcome;
}

// A temporary file next to the target that is removed unless it was renamed into place.
class PartFile {
public:
    // Placing the file beside the target keeps the later rename within one folder. mkstemp writes
    // the final name into path_ itself. The caller must check error() before writing, because
    // file_ is null after a failure.
    explicit PartFile(const std::filesystem::path& target) : path_(target.string() + ".part-XXXXXX") {
        const int fd = ::mkstemp(path_.data());
        if (fd >= 0) {
            file_ = ::fdopen(fd, "wb");
            if (!file_) {
                ::close(fd);
            }
        }
        if (!file_) {
            error_ = fmt::format("cannot create {}: {}", path_, std::strerror(errno));
        }
    }
    ~PartFile() {
        closeFile();
        if (!committed_) {
            ::unlink(path_.c_str());
        }
    }
    PartFile(const PartFile&) = delete;
    PartFile& operator=(const PartFile&) = delete;

    const std::string& error() const { return error_; }
    bool write(std::string_view data) { return std::fwrite(data.data(), 1, data.size(), file_) == data.size(); }

    // The order matters: data goes from the C buffer to the system, then to the disk, and only
    // then does the file take the target's name. Renaming earlier could leave an incomplete target
    // after a crash.
    bool commit(const std::filesystem::path& target) {
        const bool flushed = std::fflush(file_) == 0 && ::fsync(::fileno(file_)) == 0;
        // closeFile() stands first so that the file is closed even when flushing failed.
        if (!closeFile() || !flushed) {
            error_ = fmt::format("cannot write {}: {}", path_, std::strerror(errno));
            return false;
        }
        if (::rename(path_.c_str(), target.c_str()) != 0) {
            error_ = fmt::format("cannot rename {} to {}: {}", path_, target.string(), std::strerror(errno));
            return false;
        }
        committed_ = true;
        return true;
    }

private:
    // May be called again, as the destructor does after a commit; clearing the pointer prevents a
    // second fclose.
    bool closeFile() {
        if (!file_) {
            return true;
        }
        const bool ok = std::fclose(file_) == 0;
        file_ = nullptr;
        return ok;
    }

    std::string path_;
    std::FILE* file_ = nullptr;
    std::string error_;
    bool committed_ = false;
};

} // namespace

WebClient::WebClient() {
    initialiseCurlOnce();
}

bool WebClient::isAllowedUrl(std::string_view url) {
    const auto end = url.find("://");
    if (end == std::string_view::npos || end + 3 == url.size()) {
        return false;
    }
    std::string scheme(url.substr(0, end));
    for (auto& ch : scheme) {
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    }
    return scheme == "http" || scheme == "https";
}

WebResponse WebClient::send(const WebRequest& request, std::stop_token stop) const {
    WebResponse response;
    Transfer transfer;
    transfer.sink = [&](std::string_view data) {
        response.body.append(data);
        return true;
    };
    transfer.maxBytes = request.maxBytes;
    transfer.stop = std::move(stop);
    transfer.headers = &response.headers;
    const auto outcome = perform(request.url, request.method, request.body, request.headers, request.timeout, transfer);
    response.status = outcome.status;
    response.error = outcome.error;
    // A partial body is dropped, but status and headers stay. A 404 is not an error here and keeps
    // its body.
    if (!response.error.empty()) {
        response.body.clear();
    }
    return response;
}

WebResponse WebClient::get(std::string url, std::vector<HttpHeader> headers) const {
    WebRequest request;
    request.url = std::move(url);
    request.headers = std::move(headers);
    return send(request);
}

WebResponse WebClient::post(std::string url, std::string body, std::vector<HttpHeader> headers) const {
    WebRequest request;
    request.method = HttpMethod::Post;
    request.url = std::move(url);
    request.body = std::move(body);
    request.headers = std::move(headers);
    return send(request);
}

DownloadResult WebClient::download(std::string_view url, const std::filesystem::path& target,
                                   const DownloadOptions& options, std::stop_token stop) const {
    DownloadResult result;
    // Tested here as well as in perform(), so that a refused address creates no folder or part
    // file.
    if (!isAllowedUrl(url)) {
        result.error = "only http and https addresses are allowed";
        return result;
    }
    std::error_code ec;
    if (target.has_parent_path()) {
        // The error code is not examined: if the folder is missing, creating the part file fails
        // and supplies the message.
        std::filesystem::create_directories(target.parent_path(), ec);
    }
    PartFile part(target);
    if (!part.error().empty()) {
        result.error = part.error();
        return result;
    }
    Transfer transfer;
    transfer.sink = [&](std::string_view data) { return part.write(data); };
    transfer.maxBytes = options.maxBytes;
    transfer.onProgress = &options.onProgress;
    transfer.stop = std::move(stop);
    const auto outcome = perform(std::string(url), HttpMethod::Get, {}, options.headers, options.timeout, transfer);
    result.status = outcome.status;
    result.bytes = transfer.received;
    // The body of a 404 has also gone to the part file; without a commit it is deleted when `part`
    // goes out of scope.
    if (!outcome.error.empty()) {
        result.error = outcome.error;
    } else if (outcome.status < 200 || outcome.status >= 300) {
        result.error = fmt::format("HTTP status {}", outcome.status);
    } else if (!part.commit(target)) {
        result.error = part.error();
    } else if (options.onProgress && transfer.reported != transfer.received) {
        // The last progress call can come before the last bytes, so the full count is reported
        // here, as its own total.
        options.onProgress(transfer.received, transfer.received);
    }
    return result;
}

} // namespace engine
