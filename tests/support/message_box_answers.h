#pragma once

#include "platform/ui/message_box.h"

#include <deque>
#include <vector>

// Answers the message boxes of a test in order and keeps what they asked.
class CMessageBoxAnswers {
public:
    explicit CMessageBoxAnswers(std::vector<int> answers);
    ~CMessageBoxAnswers();
    CMessageBoxAnswers(const CMessageBoxAnswers&) = delete;
    CMessageBoxAnswers& operator=(const CMessageBoxAnswers&) = delete;

    const std::vector<MessageBoxRequest>& Asked() const { return m_asked; }

private:
    std::deque<int> m_answers;
    std::vector<MessageBoxRequest> m_asked;
    MessageBoxResponder m_previous;
};
