// The desktop side of the news client against a news server on 127.0.0.1: the important
// message of the opening answer in the main window's band, a poll answered through the event
// queue, the identifiers kept in the key store, the news list window, and when there is no
// client at all.
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <memory>

#include "app/main_form.h"
#include "app/news_client.h"
#include "app/news_list_form.h"
#include "catalog/config/configuration.h"
#include "catalog/config/key_store.h"
#include "common/text.h"
#include "news/http_test_server.h"
#include "support/recording_prompt.h"
#include "support/temp_folder.h"

using namespace dvk;
using test::HttpReply;
using test::HttpRequest;

namespace {

// Routes each request by target. The host list points back to this same server's /news. The
// personal list holds ids 7 then 6, and any other non-POST request gets 404. A POST gets a CP1251
// answer chosen by the x-last-common-id header: "-1" (first contact) carries an important title
// and last_id 40, while any other value carries an empty title and last_id 100. headers.at throws
// when that header is absent.
HttpReply NewsServer(const HttpRequest& r, int port) {
    // The address is built from the live port so the host list names this server.
    const std::string self = "http://127.0.0.1:" + std::to_string(port);
    if (r.target == "/hosts.json") return {200, R"({"hosts":[")" + self + "/news\"]}"};
    if (r.target == "/news/list?kind=1")
        return {200, R"({"items":[{"id":7,"title":"Счёт","date":"2026-12-11","text":"Оплатите"},)"
                     R"({"id":6,"title":"Договор","date":"2026-12-01","text":"Подпишите"}]})"};
    if (r.method != "POST") return {404, ""};
    const bool first = r.headers.at("x-last-common-id") == "-1";
    return {200,
            ToCp1251(std::string(R"({"user_data":{"hardNews":")") + (first ? "Профилактика" : "") +
                     R"(","timerInterval":60},"general_info":{"new_message":true,"last_id":)" +
                     (first ? "40" : "100") +
                     R"(,"last_title":"Новая система"},"personal_info":{"last_id":7}})")};
}

}  // namespace

// Every slot gets a fresh folder, key store, prompt, clock, context and server from init, and
// cleanup clears the environment variable again.
class NewsClientTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TempFolder> root;
    std::unique_ptr<KeyStore> keys;
    std::unique_ptr<RecordingPrompt> prompt;
    std::unique_ptr<FixedClock> clock;
    std::unique_ptr<AppContext> ctx;
    // Atomic because the server's handler reads it at each request, while init stores the port
    // only after the server is built.
    std::atomic<int> port{0};
    std::unique_ptr<test::HttpTestServer> server;

private slots:
    // The prompt, clock and key store are built before the context that refers to them, and the
    // setup is given the context's paths. The environment variable is unset so any outside value
    // cannot pick the news server.
    void init() {
        root = std::make_unique<test::TempFolder>();
        keys = std::make_unique<KeyStore>(root->Path() / "config");
        prompt = std::make_unique<RecordingPrompt>();
        clock = std::make_unique<FixedClock>(MakeDate(2026, 12, 13));
        ctx = std::make_unique<AppContext>(*prompt, *clock, *keys);
        ctx->paths.ConfigName = "Main";
        ctx->setup = std::make_unique<TdvkSetup>(ctx->paths, *keys, *prompt);
        ctx->setup->AutoOpenReg = false;
        ctx->setup->AutoLoadCurrency = false;
        // The handler captures this and reads port on every request, so it uses the value stored
        // just below.
        server = std::make_unique<test::HttpTestServer>(
            [this](const HttpRequest& r) { return NewsServer(r, port); });
        port = server->Port();
        qunsetenv("DORVANI_NEWS_SERVICE_LIST");
    }
    void cleanup() { qunsetenv("DORVANI_NEWS_SERVICE_LIST"); }

    void serviceListFromSettingOrEnvironment() {
        QVERIFY(!MakeNewsClient(*ctx->setup, *keys));  // no address: no news, no network
        ctx->setup->NewsServiceList = server->Url("/hosts.json");
        QVERIFY(MakeNewsClient(*ctx->setup, *keys));
        // An empty environment value overrides an address in the setting, so no client is made.
        qputenv("DORVANI_NEWS_SERVICE_LIST", "");
        QVERIFY(!MakeNewsClient(*ctx->setup, *keys));
        ctx->setup->NewsServiceList.clear();
        qputenv("DORVANI_NEWS_SERVICE_LIST", server->Url("/hosts.json").c_str());
        QCOMPARE(NewsServiceList(*ctx->setup), server->Url("/hosts.json"));
        // Making a client sends no request; only opening a session contacts the server.
        QVERIFY(server->Requests().empty());
    }

    // The first session is sent with common id -1, so the answer carries the important title and
    // last_id 40. The main form shows the title in its band, converts the 60 s timer to 60000 ms,
    // and records 40.
    void importantMessagePollAndIdentifiers() {
        qputenv("DORVANI_NEWS_SERVICE_LIST", server->Url("/hosts.json").c_str());
        std::unique_ptr<NewsService> client = MakeNewsClient(*ctx->setup, *keys);
        QVERIFY(client);
        client->OpenSession({"Окна \"Север\"", "Тверь", "017 222-33-44", "okna@example.ru"});
        QVERIFY(client->LastAnswer());
        QCOMPARE(client->LastAnswer()->ImportantTitle, std::string("Профилактика"));

        AppServices services;
        services.news = client.get();
        auto form = std::make_unique<TMainForm>(*ctx, services);
        QCOMPARE(form->LastCommonNewsId, -1);  // first start: nothing kept
        form->show();
        form->RefreshNews();
        auto* band = form->findChild<QLabel*>("PersonalBandText");
        QVERIFY(band && band->isVisible());
        QCOMPARE(band->text(),
                 QString("Вам поступило ВАЖНОЕ сообщение. Тема: Профилактика. Просмотреть...>>>"));
        QCOMPARE(form->NewsTimerInterval(), 60000);
        QCOMPARE(form->LastCommonNewsId, 40);

        form->NewsTimerTick();  // polls; the answer comes through the event queue
        // QTRY_COMPARE keeps running the event loop until the queued answer arrives. The poll no
        // longer sends -1, so the server answers last_id 100 with no title.
        QTRY_COMPARE(client->LastAnswer()->Common.LastId, 100);
        QVERIFY(client->LastAnswer()->ImportantTitle.empty());
        // The first tick only fetched the answer; the form takes over id 100 on the following
        // tick.
        form->NewsTimerTick();  // shows it
        QCOMPARE(form->LastCommonNewsId, 100);

        QVERIFY(form->close());
        form.reset();
        // Closing the session stores the common id 100 and the personal id 7 in the key store. It
        // also sends a last teCloseSession request and clears LastAnswer.
        client->CloseSession();
        QVERIFY(!client->LastAnswer());
        QCOMPARE(keys->ReadInt(kConfigKey, kCommonNewsIdValue), 100);
        QCOMPARE(keys->ReadInt(kConfigKey, kPersonalNewsIdValue), 7);
        const auto requests = server->Requests();
        // rfind with position 0 only matches at the start, so this tests the body's prefix.
        QVERIFY(requests.back().body.rfind("{\"current_event\":\"teCloseSession\"", 0) == 0);
        QCOMPARE(requests.back().headers.at("x-last-common-id"), std::string("100"));
    }

    // Identifiers already stored (12 and 5) are read at construction and sent with the opening
    // request. Index 1 is that request, after the host list fetch.
    void keptIdentifiersAndPersonalList() {
        keys->WriteInt(kConfigKey, kCommonNewsIdValue, 12);
        keys->WriteInt(kConfigKey, kPersonalNewsIdValue, 5);
        NewsClient client(server->Url("/hosts.json"), *keys);
        client.OpenSession({"Окна", "", "", ""});
        QCOMPARE(client.LastSeen().Common, 12);
        QCOMPARE(server->Requests().at(1).headers.at("x-last-personal-id"), std::string("5"));

        int rows = -1;
        QString caption, text;
        bool waitCursorOverList = true;
        // A zero-time timer fires inside the modal loop of the list window. It reads the window,
        // selects the second item (id 6) and rejects it so ShowPersonalNews returns. With no modal
        // window it does nothing, and the defaults -1 and empty fail the checks below.
        QTimer::singleShot(0, [&] {
            auto* form = qobject_cast<TNewsListForm*>(QApplication::activeModalWidget());
            if (!form) return;
            waitCursorOverList = QApplication::overrideCursor() != nullptr;
            caption = form->windowTitle();
            rows = form->List()->count();
            form->List()->setCurrentRow(1);
            text = form->Text()->toPlainText();
            form->reject();
        });
        client.ShowPersonalNews();
        QCOMPARE(caption, QString("Персональные сообщения"));
        QCOMPARE(rows, 2);
        QCOMPARE(text, QString("Подпишите"));
        // The wait cursor covers the fetch only: not the list window, not what follows.
        QVERIFY(!waitCursorOverList);
        QVERIFY(!QApplication::overrideCursor());
        client.CloseSession();
    }
};

QTEST_MAIN(NewsClientTest)
#include "news_client_qtest.moc"
