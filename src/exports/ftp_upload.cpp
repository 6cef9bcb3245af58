/*
 * Uploads one file to an FTP folder with libcurl. Upload reads the whole file, checks and builds
 * the folder URL, stores the bytes under the name with "~" appended and has the server rename it
 * with RNFR/RNTO sent after the transfer. Transfer is the state the read and progress callbacks
 * share: it feeds the bytes from memory, marks that libcurl began asking for data, and relays
 * progress and cancelling. On failure the handle is released first; then, only if data was
 * requested, a second short session deletes the "~" file, and the curl code becomes a Russian
 * reason that UploadToFtp prefixes with kFtpUploadFailed.
 */
#include "exports/ftp_upload.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>

#include "common/error.h"
#include "common/file_io.h"

namespace dvk {
namespace {

// What the remote side keeps of a file that broke off: it is removed in a session of its own,
// which must not keep the user waiting long for a server that stopped answering.
constexpr long kCleanupSeconds = 10;

// Lets unique_ptr release an easy handle with curl_easy_cleanup, so each throw after NewHandle
// still frees it.
struct CurlDeleter {
    void operator()(CURL* h) const { curl_easy_cleanup(h); }
};
using CurlPtr = std::unique_ptr<CURL, CurlDeleter>;

// Owns a curl_slist of raw FTP commands and frees it on destruction; copying is deleted because
// two copies would free one list twice. libcurl does not copy the list, so it must outlive
// curl_easy_perform on the handle it was given to.
class CommandList {
public:
    CommandList() = default;
    ~CommandList() { curl_slist_free_all(list_); }
    CommandList(const CommandList&) = delete;
    CommandList& operator=(const CommandList&) = delete;
    void Add(const std::string& command) {
        // On failure curl_slist_append returns null and leaves the old list as it was, so list_ is
        // replaced only on success and the destructor can still free it.
        curl_slist* grown = curl_slist_append(list_, command.c_str());
        if (!grown) throw std::bad_alloc();
        list_ = grown;
    }
    curl_slist* Get() const { return list_; }

private:
    curl_slist* list_ = nullptr;
};

// call_once runs curl_global_init once per process, before the first easy handle, even when
// uploads start from several threads.
CurlPtr NewHandle() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    CurlPtr h(curl_easy_init());
    if (!h) throw std::bad_alloc();
    return h;
}

bool HasControlChar(const std::string& text) {
    // Bytes 0x00-0x1F and DEL count; the unsigned cast keeps UTF-8 bytes above 0x7F from reading
    // as negative and being rejected.
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7F;
    });
}

std::string Escape(CURL* h, const std::string& text) {
    // Percent-encodes one path segment ("a b" becomes "a%20b"); libcurl allocates the result, so
    // it is copied into a string and released with curl_free.
    char* escaped = curl_easy_escape(h, text.data(), static_cast<int>(text.size()));
    if (!escaped) throw std::bad_alloc();
    std::string result(escaped);
    curl_free(escaped);
    return result;
}

// ftp://host:port/<folder>/ with every part percent-encoded; the whole folder is entered with one
// CWD, as the user wrote it (a leading "/" makes it absolute: %2F).
std::string FolderUrl(CURL* h, const FtpAccount& account) {
    const std::string& host = account.Host;
    if (host.empty()) throw Error("Не указан сервер FTP (\"Настройка FTP\")");
    if (HasControlChar(host) || host.find_first_of("/@?#\\ ") != std::string::npos)
        throw Error("Недопустимое имя сервера [" + host + "]");
    if (HasControlChar(account.Dir)) throw Error("Недопустимое имя удаленного каталога");
    const bool ipv6 = host.find(':') != std::string::npos && host.front() != '[';
    std::string url = "ftp://" + (ipv6 ? "[" + host + "]" : host) + ":" +
                      std::to_string(account.Port > 0 ? account.Port : 21) + "/";
    std::string dir = account.Dir;
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    // An empty Dir leaves the URL at the login folder; "/" alone gives the root as "%2F/".
    if (dir.empty() || dir == "/") return dir.empty() ? url : url + "%2F/";
    size_t from = 0;
    if (dir.front() == '/') {
        url += "%2F";
        from = 1;
    }
    // Each segment is escaped on its own, so "/" stays a separator while other characters are
    // encoded. Trace "/in/a b": "%2F" is added and from = 1, then "in" and "a b" give
    // ".../%2Fin/a%20b/". The loop ends once from passes dir.size().
    while (from <= dir.size()) {
        const size_t slash = std::min(dir.find('/', from), dir.size());
        url += Escape(h, dir.substr(from, slash - from)) + "/";
        from = slash + 1;
    }
    return url;
}

struct Transfer {
    // Points at Upload's local string, which lives until curl_easy_perform returns.
    const std::string* bytes = nullptr;
    size_t sent = 0;
    bool started = false;  // the server took the STOR: a "~" file may exist there
    Progress* progress = nullptr;
};

size_t ReadChunk(char* buffer, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    t->started = true;
    // Copies at most size*count bytes from where the last call stopped; once sent reaches the end
    // it returns 0, which tells libcurl the upload is complete.
    const size_t n = std::min(size * count, t->bytes->size() - t->sent);
    std::memcpy(buffer, t->bytes->data() + t->sent, n);
    t->sent += n;
    return n;
}

// Forwards the upload counters and ignores the download pair; a nonzero return on cancel makes
// libcurl stop with CURLE_ABORTED_BY_CALLBACK.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t total, curl_off_t now) {
    auto* t = static_cast<Transfer*>(user);
    t->progress->SetValue(now, total);
    return t->progress->IsCanceled() ? 1 : 0;
}

void SetCommon(CURL* h, const FtpAccount& account, long connectSeconds, long stallSeconds) {
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "ftp");
    // Keeps libcurl from using signals for its time-outs, which they must not rely on when the
    // upload runs off the main thread.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    // Credentials are given as separate options, never in the URL; with no user name libcurl uses
    // its default login.
    if (!account.UserName.empty()) {
        curl_easy_setopt(h, CURLOPT_USERNAME, account.UserName.c_str());
        curl_easy_setopt(h, CURLOPT_PASSWORD, account.Password.c_str());
    }
    // SINGLECWD enters the whole folder path with one CWD, matching how FolderUrl encodes a
    // leading "/" as "%2F".
    curl_easy_setopt(h, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_SINGLECWD));
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, connectSeconds);
    curl_easy_setopt(h, CURLOPT_SERVER_RESPONSE_TIMEOUT, stallSeconds);
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, stallSeconds);
}

std::string Reason(CURLcode code, const FtpAccount& account) {
    // Maps the curl code to a message for the user; codes not listed show their number and curl's
    // own text. The password never enters a message.
    const std::string server = account.Host + ":" + std::to_string(account.Port);
    switch (code) {
        case CURLE_COULDNT_RESOLVE_HOST:
            return "Сервер " + account.Host + " не найден";
        case CURLE_COULDNT_CONNECT:
            return "Не удалось соединиться с сервером " + server;
        case CURLE_LOGIN_DENIED:
            return "Сервер отклонил учетную запись или пароль";
        case CURLE_REMOTE_ACCESS_DENIED:
            return "Удаленный каталог [" + account.Dir + "] не найден или недоступен";
        case CURLE_UPLOAD_FAILED:
            return "Сервер не принял файл";
        case CURLE_QUOTE_ERROR:
            return "Не удалось переименовать файл на сервере";
        case CURLE_OPERATION_TIMEDOUT:
            return "Сервер " + server + " не отвечает (превышено время ожидания)";
        case CURLE_ABORTED_BY_CALLBACK:
            return "Операция прервана пользователем";
        case CURLE_SEND_ERROR:
        case CURLE_RECV_ERROR:
        case CURLE_PARTIAL_FILE:
        case CURLE_GOT_NOTHING:
            return "Передача прервана: соединение с сервером разорвано";
        case CURLE_WEIRD_SERVER_REPLY:
        case CURLE_FTP_WEIRD_PASV_REPLY:
        case CURLE_FTP_WEIRD_227_FORMAT:
            return "Сервер " + server + " ответил не по протоколу FTP";
        case CURLE_FTP_CANT_GET_HOST:
        case CURLE_FTP_ACCEPT_FAILED:
        case CURLE_FTP_ACCEPT_TIMEOUT:
        case CURLE_FTP_PORT_FAILED:
            return "Не удалось открыть соединение для передачи данных";
        default:
            return "Ошибка FTP " + std::to_string(static_cast<int>(code)) + " (" +
                   curl_easy_strerror(code) + ")";
    }
}

// Best effort: a server that broke the transfer off may not even let us in again.
void RemovePartial(const FtpAccount& account, const std::string& folderUrl,
                   const std::string& name) {
    CurlPtr h = NewHandle();
    CommandList commands;
    commands.Add("DELE " + name);
    SetCommon(h.get(), account, kCleanupSeconds, kCleanupSeconds);
    curl_easy_setopt(h.get(), CURLOPT_URL, folderUrl.c_str());
    // NOBODY means no file moves: the session only logs in, enters the folder and sends DELE. The
    // result is ignored because the caller throws the upload's own reason either way.
    curl_easy_setopt(h.get(), CURLOPT_NOBODY, 1L);
    curl_easy_setopt(h.get(), CURLOPT_POSTQUOTE, commands.Get());
    (void)curl_easy_perform(h.get());
}

void Upload(const FtpAccount& account, const std::filesystem::path& file, Progress& progress,
            const FtpTimeouts& timeouts) {
    const std::string name = file.filename().string();
    // The name goes raw into the RNFR, RNTO and DELE commands, where a CR or LF would split the
    // command line.
    if (name.empty() || HasControlChar(name))
        throw Error("Недопустимое имя файла [" + PathText(file) + "]");
    // The file is read whole before any connection, so a read failure leaves nothing on the
    // server.
    const std::string bytes = ReadWholeFile(file, kDocumentFileLimit);
    const std::string partName = name + "~";
    CurlPtr h = NewHandle();
    const std::string folderUrl = FolderUrl(h.get(), account);
    const std::string url = folderUrl + Escape(h.get(), partName);
    // libcurl sends post-quote commands only after a transfer that succeeded, in the folder, so
    // the final name appears only once every byte has arrived.
    CommandList rename;
    rename.Add("RNFR " + partName);
    rename.Add("RNTO " + name);
    Transfer transfer{&bytes, 0, false, &progress};
    SetCommon(h.get(), account, timeouts.connectSeconds, timeouts.stallSeconds);
    curl_easy_setopt(h.get(), CURLOPT_URL, url.c_str());
    curl_easy_setopt(h.get(), CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(h.get(), CURLOPT_READFUNCTION, ReadChunk);
    curl_easy_setopt(h.get(), CURLOPT_READDATA, &transfer);
    curl_easy_setopt(h.get(), CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(bytes.size()));
    curl_easy_setopt(h.get(), CURLOPT_POSTQUOTE, rename.Get());
    curl_easy_setopt(h.get(), CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(h.get(), CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(h.get(), CURLOPT_XFERINFODATA, &transfer);
    const CURLcode code = curl_easy_perform(h.get());
    if (code == CURLE_OK) return;
    // The failed handle is released first, so its connection is closed before the cleanup session
    // opens its own.
    h.reset();
    // When the failure came before libcurl asked for data (login, CWD), no "~" file can exist and
    // no second session is opened.
    if (transfer.started) RemovePartial(account, folderUrl, partName);
    throw Error(Reason(code, account));
}

}  // namespace

// Every std::exception from Upload, including bad_alloc and file read errors, becomes one
// dvk::Error starting with kFtpUploadFailed.
void UploadToFtp(const FtpAccount& account, const std::filesystem::path& file, Progress& progress,
                 const FtpTimeouts& timeouts) {
    try {
        Upload(account, file, progress, timeouts);
    } catch (const std::exception& e) {
        throw Error(std::string(kFtpUploadFailed) + e.what());
    }
}

}  // namespace dvk
