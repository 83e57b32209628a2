/*
 * Takes over the message box responder for the lifetime of one object. Nested objects must end in
 * reverse order, since each puts back the responder it found.
 */
#include "tests/support/message_box_answers.h"

#include "platform/ui/ui_constants.h"

#include <gtest/gtest.h>

CMessageBoxAnswers::CMessageBoxAnswers(std::vector<int> answers)
    : m_answers(answers.begin(), answers.end()) {
    m_previous = SetMessageBoxResponder([this](const MessageBoxRequest& request) {
        // Recorded before the answer is looked up, so Asked also holds an unexpected box.
        m_asked.push_back(request);
        if (m_answers.empty()) {
            ADD_FAILURE() << "unexpected message box: " << request.text.toStdString();
            return IDCANCEL;
        }
        const int answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    });
}

CMessageBoxAnswers::~CMessageBoxAnswers() {
    SetMessageBoxResponder(m_previous);
    EXPECT_TRUE(m_answers.empty()) << m_answers.size() << " message box answers left unused";
}
