#pragma once
// Upload of a request file to the supplier's FTP server. The file is stored under its name
// with "~" appended and renamed to its own name in the same session only once the transfer
// has completed, so that the supplier never picks up half a file; when the transfer breaks
// off, the "~" file is removed again where the server still lets us (a second session, best
// effort). Passive mode, binary transfer.
//
// The password goes to the server and nowhere else: it is never part of a URL, a message or
// an error text.
//
// Time-outs: the connection must stand within connectSeconds; the transfer is abandoned when
// fewer than 1 byte a second moves for stallSeconds, or the server leaves a command unanswered
// for as long. The Progress hears the bytes sent and is asked about cancelling throughout.
#include <cstdint>
#include <filesystem>
#include <string>

#include "common/progress.h"

namespace dvk {

struct FtpAccount {
    std::string Host;
    int32_t Port = 21;
    std::string UserName;
    std::string Password;
    std::string Dir;  // the remote folder; "" for the one the server logs in to
};

struct FtpTimeouts {
    long connectSeconds = 20;
    long stallSeconds = 30;
};

inline constexpr const char* kFtpUploadDone = "Заявка сохранена на сервер FTP.";
inline constexpr const char* kFtpUploadFailed = "Неудачная попытка отправки файла на сервер. ";

// Uploads file into the account's folder under the file's own name. Throws dvk::Error with
// kFtpUploadFailed followed by the reason in Russian (the server cannot be reached, the login
// is refused, the folder is missing, the transfer broke off or timed out, the user cancelled).
void UploadToFtp(const FtpAccount& account, const std::filesystem::path& file,
                 Progress& progress = NoProgress(), const FtpTimeouts& timeouts = {});

}  // namespace dvk
