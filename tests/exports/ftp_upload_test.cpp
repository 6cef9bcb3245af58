// Uploads to a real FTP server on 127.0.0.1: the file arrives under its name with "~" and takes
// its own name only after the transfer; every failure says why in Russian, never with the
// password, and leaves neither the final file nor the "~" file on the server.
#include "exports/ftp_upload.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <atomic>
#include <chrono>

#include "common/file_io.h"
#include "exports/ftp_test_server.h"
#include "support/error_text.h"
#include "support/temp_folder.h"

namespace dvk {
namespace {

using test::FtpTestServer;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::StartsWith;

// Runs UploadToFtp against a real FtpTestServer child process in its plain, break and silent
// modes, and skips when the server reports port 0. Request writes the local file, and Account
// builds the login for the running server. After each upload, the server's Stored log shows the
// temporary "~" names it received, and Files shows what is left in its home folder. Failure tests
// catch the exception text with ErrorText and check the common prefix, the reason and that no part
// of a password appears.
class CancelAt final : public Progress {
public:
    // The flag is set before the upload starts, so any IsCanceled poll during it reports a cancel.
    bool IsCanceled() const override { return cancel; }
    std::atomic<bool> cancel{false};
};

// A port nobody listens on: bound, then let go.
int ClosedPort() {
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    // sin_port stays 0, so bind lets the system pick a free port, and getsockname then reads back
    // which one.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len);
    // Closing the socket frees the port, so a connection to it finds nobody listening.
    close(s);
    return ntohs(addr.sin_port);
}

class FtpUploadTest : public ::testing::Test {
protected:
    // The default "in" is relative to the FTP user's home; tests pass absolute paths through dir
    // when they need them.
    FtpAccount Account(const FtpTestServer& server, const std::string& dir = "in") const {
        return {"127.0.0.1", server.Port(), FtpTestServer::kUser, FtpTestServer::kPassword, dir};
    }
    // Every call writes to the same local name, so the name seen on the server never changes
    // between uploads.
    std::filesystem::path Request(size_t bytes = 200) {
        const auto file = local.Path() / "Z77010005.xml";
        WriteFileAtomically(file, std::string(bytes, 'x'));
        return file;
    }
    test::TempFolder local;
};

TEST_F(FtpUploadTest, StoredUnderTildeThenRenamedAfterTheTransfer) {
    FtpTestServer server;
    if (!server.Port()) GTEST_SKIP() << "pyftpdlib is not installed";
    std::filesystem::create_directories(server.Home() / "in" / "кат 1");
    // Relative and absolute folders, one with blanks and Cyrillic letters in its name.
    for (const char* dir : {"in", "/in/кат 1/"}) {
        SCOPED_TRACE(dir);
        UploadToFtp(Account(server, dir), Request(100000));
    }
    // Both uploads were stored under the "~" name; Files below shows only the final names, so each
    // was renamed after its transfer.
    EXPECT_THAT(server.Stored(), ElementsAre("Z77010005.xml~", "Z77010005.xml~"));
    EXPECT_THAT(server.Files(), ElementsAre("in/Z77010005.xml", "in/кат 1/Z77010005.xml"));
    // 100000 bytes come back unchanged after the rename.
    EXPECT_EQ(ReadWholeFile(server.Home() / "in" / "Z77010005.xml"), std::string(100000, 'x'));
}

TEST_F(FtpUploadTest, FailuresSayWhyWithoutThePassword) {
    FtpTestServer server;
    if (!server.Port()) GTEST_SKIP() << "pyftpdlib is not installed";
    std::filesystem::create_directories(server.Home() / "in");
    FtpAccount wrongPassword = Account(server);
    wrongPassword.Password = "wrong-Pa55";
    FtpAccount closed = Account(server);
    // Same server and user, but a port with no listener, so the failure happens at connect time.
    closed.Port = ClosedPort();
    FtpAccount unset = Account(server);
    // An empty host must be rejected before any connection is tried.
    unset.Host.clear();
    const struct {
        const char* what;
        FtpAccount account;
        const char* reason;
    } cases[] = {
        {"login refused", wrongPassword, "Сервер отклонил учетную запись или пароль"},
        {"missing folder", Account(server, "нет"), "Удаленный каталог [нет] не найден"},
        {"nobody listening", closed, "Не удалось соединиться с сервером 127.0.0.1:"},
        {"no server set up", unset, "Не указан сервер FTP"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string message = test::ErrorText([&] { UploadToFtp(c.account, Request()); });
        EXPECT_THAT(message, StartsWith("Неудачная попытка отправки файла на сервер. "));
        EXPECT_THAT(message, HasSubstr(c.reason));
        // "Pa55" is common to the real and the wrong password, so this one check covers both.
        EXPECT_THAT(message, Not(HasSubstr("Pa55")));
    }
    // None of the four failures leaves a final or "~" file in "in".
    EXPECT_THAT(server.Files(), IsEmpty());
}

TEST_F(FtpUploadTest, ABrokenTransferLeavesNothingOnTheServer) {
    FtpTestServer server("break");
    if (!server.Port()) GTEST_SKIP() << "pyftpdlib is not installed";
    std::filesystem::create_directories(server.Home() / "in");
    const std::string message =
        test::ErrorText([&] { UploadToFtp(Account(server), Request(4 << 20)); });
    EXPECT_EQ(message,
              "Неудачная попытка отправки файла на сервер. Передача прервана: "
              "соединение с сервером разорвано");
    EXPECT_THAT(message, Not(HasSubstr("Pa55")));
    EXPECT_THAT(server.Files(), IsEmpty());
}

TEST_F(FtpUploadTest, ASilentServerTimesOutAndTheUserCanCancel) {
    FtpTestServer server("silent");
    if (!server.Port()) GTEST_SKIP() << "pyftpdlib is not installed";
    const auto started = std::chrono::steady_clock::now();
    EXPECT_THAT(test::ErrorText([&] {
                    // Against a server that never answers, the {1, 1} argument must end the call
                    // with the timeout reason rather than hang.
                    UploadToFtp(Account(server), Request(), NoProgress(), {1, 1});
                }),
                HasSubstr("не отвечает (превышено время ожидания)"));
    CancelAt cancelled;
    // Canceled before the call, so the upload must stop without waiting on the silent server.
    cancelled.cancel = true;
    EXPECT_THAT(test::ErrorText([&] { UploadToFtp(Account(server), Request(), cancelled); }),
                HasSubstr("Операция прервана пользователем"));
    // Bounds both calls together: neither the timeout nor the cancel may wait on the silent server
    // for long.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
}

}  // namespace
}  // namespace dvk
