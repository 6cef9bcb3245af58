// The request header remembered between runs in the per-user key store, with the fallbacks the
// dialog opens with where nothing (or nothing usable) is stored.
#include "exports/request_params.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>

#include "catalog/config/configuration.h"
#include "catalog/config/key_store.h"
#include "support/error_text.h"
#include "support/temp_folder.h"

namespace dvk {
namespace {

using ::testing::StartsWith;

// Checks that LoadRequestHeader and SaveRequestHeader round-trip the request header through a
// KeyStore under kConfigKey. Each test starts with an empty store in its own temporary folder. The
// fallbacks (firm code, firm name and today's date) fill any value that is missing, empty or
// unreadable. Load reports problems in Error instead of throwing, while a failed save throws. The
// stored number comes back increased by one.
class RequestParamsTest : public ::testing::Test {
protected:
    test::TempFolder root;
    KeyStore keys{root.Path()};
    // The third field is the Today used when no date can be read, as checked in
    // UnreadableValuesAreReportedAndFallBack.
    const RequestFallbacks fallbacks{"7701234567", "ООО Окна", MakeDate(2026, 12, 13)};
};

TEST_F(RequestParamsTest, NothingStoredGivesTheFallbacks) {
    // Even with FirmID present but empty, both the code and the name come from the fallbacks.
    keys.WriteString(kConfigKey, "FirmID", "");  // an empty code counts as none
    const LoadedRequestHeader loaded = LoadRequestHeader(keys, fallbacks);
    EXPECT_EQ(loaded.Error, "");
    EXPECT_EQ(loaded.Header.FirmCode, "7701234567");
    EXPECT_EQ(loaded.Header.FirmName, "ООО Окна");
    // With no OrderNo stored, numbering starts at 1.
    EXPECT_EQ(loaded.Header.RequestNo, 1);
    EXPECT_EQ(loaded.Header.Date, MakeDate(2026, 12, 13));
}

TEST_F(RequestParamsTest, SavedHeaderComesBackWithTheNextNumber) {
    const XmlRequestHeader saved{"7701", "Фирма",      5, MakeDateTime(2026, 3, 5, 14, 30, 0),
                                 "A-1",  "не хранится"};
    // The third argument is stored under FileName, next to the header values.
    SaveRequestHeader(keys, saved, "/data/Export/Z77010005.xml");
    // OrderDate: the little-endian double of the date-time, 8 bytes.
    const std::string bytes = keys.ReadBinary(kConfigKey, "OrderDate");
    ASSERT_EQ(bytes.size(), 8u);
    double days = 0;
    std::memcpy(&days, bytes.data(), 8);
    EXPECT_EQ(days, MakeDateTime(2026, 3, 5, 14, 30, 0).Days);
    EXPECT_EQ(keys.ReadInt(kConfigKey, "OrderNo"), 5);
    EXPECT_EQ(keys.ReadString(kConfigKey, "FileName"), "/data/Export/Z77010005.xml");

    const LoadedRequestHeader loaded = LoadRequestHeader(keys, fallbacks);
    EXPECT_EQ(loaded.Error, "");
    EXPECT_EQ(loaded.Header.FirmCode, "7701");
    EXPECT_EQ(loaded.Header.FirmName, "Фирма");
    // Saved as 5 and loaded as 6: Load gives the number for the next request.
    EXPECT_EQ(loaded.Header.RequestNo, 6);
    EXPECT_EQ(loaded.Header.Date, saved.Date);
    // OrderList and Comment are not stored, so they always load empty.
    EXPECT_EQ(loaded.Header.OrderList, "");
    EXPECT_EQ(loaded.Header.Comment, "");
}

TEST_F(RequestParamsTest, NumbersPastFourDigitsStartAgainAtOne) {
    // Valid numbers are 1 to 9999: 9998 gives 9999, 9999 wraps to 1, and stored values of 0 or
    // below restart at 1.
    for (const auto& [stored, next] : {std::pair{9998, 9999}, {9999, 1}, {-3, 1}, {0, 1}}) {
        keys.WriteInt(kConfigKey, "OrderNo", stored);
        EXPECT_EQ(LoadRequestHeader(keys, fallbacks).Header.RequestNo, next) << stored;
    }
}

TEST_F(RequestParamsTest, UnreadableValuesAreReportedAndFallBack) {
    keys.WriteString(kConfigKey, "FirmID", "7701");
    // Three bytes cannot be a double, so the date falls back to Today while FirmID is still read;
    // one bad value does not discard the others.
    keys.WriteBinary(kConfigKey, "OrderDate", "abc");
    LoadedRequestHeader loaded = LoadRequestHeader(keys, fallbacks);
    EXPECT_THAT(loaded.Error, StartsWith("Ошибка загрузки параметров из системного реестра!\r\n("));
    EXPECT_EQ(loaded.Header.FirmCode, "7701");
    EXPECT_EQ(loaded.Header.Date, fallbacks.Today);

    // FirmName is expected as a string, so an int there counts as unreadable and the fallback name
    // is used.
    keys.WriteInt(kConfigKey, "FirmName", 12);  // a value of the wrong kind
    loaded = LoadRequestHeader(keys, fallbacks);
    EXPECT_THAT(loaded.Error, StartsWith("Ошибка загрузки параметров из системного реестра!"));
    EXPECT_EQ(loaded.Header.FirmName, "ООО Окна");
}

TEST_F(RequestParamsTest, AStoreThatCannotBeWrittenIsReported) {
    // A folder where the store's file should be makes the write fail, and Save throws instead of
    // returning an Error field.
    std::filesystem::create_directories(keys.File());  // a folder where the file should be
    EXPECT_THAT(test::ErrorText([&] { SaveRequestHeader(keys, XmlRequestHeader{}, "x.xml"); }),
                StartsWith("Ошибка записи параметров в системный реестр!\r\n("));
}

}  // namespace
}  // namespace dvk
