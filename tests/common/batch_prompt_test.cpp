/*
 * Checks BatchPrompt wrapped around a RecordingPrompt. Errors and warnings are kept under the
 * subject set last instead of being shown, and questions go to the user at once. ShowFailures then
 * shows everything kept as one error and empties the list.
 */
#include "common/batch_prompt.h"

#include <gtest/gtest.h>

#include "support/recording_prompt.h"

namespace dvk {
namespace {

TEST(BatchPrompt, KeepsMessagesPerFileAndShowsThemOnceAtTheEnd) {
    RecordingPrompt user;
    user.answers = {false};
    BatchPrompt batch(user);
    batch.SetSubject("/orders/a.dfo");
    batch.ShowError("Загружаемый заказ не имеет номера!\r\nДля учета заказа необходимо.");
    batch.ShowWarning("второе");
    batch.SetSubject("/orders/b.dfo");
    EXPECT_FALSE(batch.AskOkAbort("Продолжать?"));  // a question is asked at once
    batch.ShowErrorDetail("Ошибка", "деталь");
    ASSERT_EQ(user.events.size(), 1u);
    ASSERT_EQ(batch.Failures().size(), 3u);

    batch.ShowFailures("Не все файлы обработаны:");
    ASSERT_EQ(user.events.size(), 2u);
    EXPECT_EQ(user.events[1].kind, RecordingPrompt::Kind::Error);
    // Each subject follows a blank line. A message's own line breaks become separate lines
    // indented by four spaces, and a detail follows in brackets.
    EXPECT_EQ(user.events[1].text,
              "Не все файлы обработаны:\r\n\r\n/orders/a.dfo\r\n    Загружаемый заказ не имеет "
              "номера!\r\n    Для учета заказа необходимо.\r\n    второе\r\n\r\n/orders/b.dfo\r\n"
              "    Ошибка\r\n    [деталь]");
    EXPECT_TRUE(batch.Failures().empty());
    batch.ShowFailures("ничего");  // nothing kept: nothing shown
    EXPECT_EQ(user.events.size(), 2u);
}

}  // namespace
}  // namespace dvk
