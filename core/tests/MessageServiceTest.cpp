// Once the program is asked to end nobody is there to answer: a box reaches no
// service, its text goes to standard error, and it takes the answer that
// changes nothing.

#include "platform/EndRequest.h"
#include "platform/ScriptedMessageService.h"

#include <gtest/gtest.h>

TEST(MessageService, AfterAnEndRequestBoxesGoToStandardErrorWithTheirSafeAnswer) {
    struct Case {
        int style;
        MsgResult answer;
    };
    ScriptedMessageService boxes;
    for (const Case c :
         {Case{MsgStyle::OkOnly + MsgStyle::Critical, MsgResult::Ok},
          Case{MsgStyle::YesNo + MsgStyle::Question, MsgResult::No}, Case{MsgStyle::YesNoCancel, MsgResult::Cancel},
          Case{MsgStyle::OkCancel, MsgResult::Cancel}, Case{MsgStyle::RetryCancel, MsgResult::Cancel}}) {
        SCOPED_TRACE(c.style);
        // An answer the service would give, were it asked.
        boxes.queueAnswer(MsgResult::Yes);
        endRequest::note();
        testing::internal::CaptureStderr();
        const MsgResult answer = msgBox(QStringLiteral("The logbook is in use."), c.style, QStringLiteral("Warning"));
        const std::string told = testing::internal::GetCapturedStderr();
        endRequest::forget();
        EXPECT_EQ(answer, c.answer);
        EXPECT_NE(told.find("[Warning] The logbook is in use."), std::string::npos) << told;
        EXPECT_TRUE(boxes.shown().empty());
        // Without a request the service answers again.
        EXPECT_EQ(msgBox(QStringLiteral("Go on?"), c.style), MsgResult::Yes);
        boxes.clear();
    }
}

TEST(MessageService, AfterAnEndRequestAnInputBoxIsCancelled) {
    ScriptedMessageService boxes;
    boxes.queueInput(QStringLiteral("Elba"));
    endRequest::note();
    testing::internal::CaptureStderr();
    const std::optional<QString> name = inputBox(QStringLiteral("Name of the new logbook"));
    const std::string told = testing::internal::GetCapturedStderr();
    endRequest::forget();
    EXPECT_FALSE(name.has_value());
    EXPECT_NE(told.find("Name of the new logbook"), std::string::npos) << told;
    EXPECT_TRUE(boxes.prompts().isEmpty());
}
