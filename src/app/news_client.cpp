/*
 * Implements NewsService by delegating to a NewsSession built over HttpNotificationLibrary, with
 * the seen identifiers kept through KeyStoreNewsIds. The session's post function queues each
 * update onto receiver_, so TakeAnswer runs on receiver_'s thread and copies the session's current
 * answer into answer_, which LastAnswer hands out. When the library has a list to show, its
 * callback ends the wait cursor and runs TNewsListForm modally. CloseSession hides the answer
 * until the session delivers a new one.
 */
#include "app/news_client.h"

#include <QApplication>
#include <QDateTime>
#include <QFileInfo>
#include <cstdlib>

#include "app/news_list_form.h"
#include "app/setup.h"
#include "catalog/config/configuration.h"
#include "catalog/config/key_store.h"

namespace dvk {
namespace {

NewsBlock Block(const TGeneralInfoDTO& info) {
    return {info.new_message, info.last_id, info.last_title};
}

// The program file's modification date.
std::string ProgramDate() {
    const QFileInfo program(QCoreApplication::applicationFilePath());
    return program.lastModified().toString("yyyy-MM-dd").toStdString();
}

}  // namespace

// An absent value keeps the NewsIds default; any failed read drops both, including one already
// read.
NewsIds KeyStoreNewsIds::Load() {
    NewsIds ids;
    try {
        if (keys_.ValueExists(kConfigKey, kCommonNewsIdValue))
            ids.Common = keys_.ReadInt(kConfigKey, kCommonNewsIdValue);
        if (keys_.ValueExists(kConfigKey, kPersonalNewsIdValue))
            ids.Personal = keys_.ReadInt(kConfigKey, kPersonalNewsIdValue);
    } catch (const std::exception&) {
        return {};
    }
    return ids;
}

// If the first write throws, the second is not attempted.
void KeyStoreNewsIds::Save(const NewsIds& ids) {
    try {
        keys_.WriteInt(kConfigKey, kCommonNewsIdValue, ids.Common);
        keys_.WriteInt(kConfigKey, kPersonalNewsIdValue, ids.Personal);
    } catch (const std::exception&) {
        // Not reported: the next session simply starts from older identifiers.
    }
}

NewsClient::NewsClient(std::string serviceList, KeyStore& keys, NewsTimeouts timeouts)
    : serviceList_(std::move(serviceList)),
      ids_(keys),
      library_(
          [this](NewsListKind kind, const std::vector<NewsItem>& items) {
              // The wait cursor is dropped before the modal form runs, so the busy cursor does not
              // stay over the list.
              EndWait();
              TNewsListForm form(kind, items, QApplication::activeWindow());
              form.exec();
          },
          timeouts),
      session_(library_, ids_, [this](std::function<void()> apply) {
          // Qt::QueuedConnection makes apply run from receiver_'s event loop, not on the thread
          // that posted it.
          QMetaObject::invokeMethod(&receiver_, std::move(apply), Qt::QueuedConnection);
      }) {
    session_.onAnswer = [this] { TakeAnswer(); };
}

// Freed in the body, before any member is destroyed, while the session, the id store and receiver_
// that its callbacks reach still exist.
NewsClient::~NewsClient() { library_.Free(); }

void NewsClient::OpenSession(const NewsContact& contact) {
    NewsSessionSetup setup;
    setup.serviceList = serviceList_;
    setup.configKey = std::string(kConfigKey);
    setup.firm = {contact.Name, contact.Address, contact.EMail, contact.PhoneLine};
    setup.programVersion = QCoreApplication::applicationVersion().toStdString();
    setup.programDate = ProgramDate();
    setup.sessionId = NewSessionId();
    session_.Open(setup);
}

void NewsClient::CloseSession() {
    session_.Close();
    hasAnswer_ = false;
}

void NewsClient::RequestNews(int lastCommonId, int lastPersonalId) {
    session_.Request(lastCommonId, lastPersonalId);
}

void NewsClient::ShowCommonNews() { ShowList(NewsListKind::Common); }
void NewsClient::ShowPersonalNews() { ShowList(NewsListKind::Personal); }

void NewsClient::ShowList(NewsListKind kind) {
    // With no current answer nothing is fetched and no cursor is pushed.
    if (!session_.Current()) return;  // no list without an answer: nothing to wait for
    QApplication::setOverrideCursor(Qt::WaitCursor);
    waiting_ = true;
    session_.ShowList(kind);
    // When the list showed, the library callback already ended the wait; waiting_ stops a second
    // restoreOverrideCursor from popping a cursor pushed by someone else.
    EndWait();
}

void NewsClient::EndWait() {
    if (!waiting_) return;
    waiting_ = false;
    QApplication::restoreOverrideCursor();
}

void NewsClient::TakeAnswer() {
    const TResponseAPP_DTO* current = session_.Current();
    // With no current answer LastAnswer returns nullptr; the old fields stay in answer_ but are
    // not handed out.
    hasAnswer_ = current != nullptr;
    if (!current) return;
    // Every field is replaced, so flags the window cleared come back with the server's own values.
    answer_.ImportantTitle = current->user_data.hardNews;
    answer_.TimerInterval = current->user_data.timerInterval;
    answer_.Common = Block(current->general_info);
    answer_.Personal = Block(current->personal_info);
}

std::string NewsServiceList(const TdvkSetup& setup) {
    // A set variable wins even when empty, so setting it to nothing turns news off whatever the
    // settings file says.
    if (const char* overridden = std::getenv("DORVANI_NEWS_SERVICE_LIST")) return overridden;
    return setup.NewsServiceList;
}

std::unique_ptr<NewsService> MakeNewsClient(const TdvkSetup& setup, KeyStore& keys) {
    const std::string list = NewsServiceList(setup);
    if (list.empty()) return nullptr;
    return std::make_unique<NewsClient>(list, keys);
}

}  // namespace dvk
