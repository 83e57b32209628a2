#pragma once

#include "platform/messaging/store/answer_word.h"
#include "platform/os/text.h"

#include <vector>

// The answers to a message counted by their first word: "YES 12 · NO 3 · other 4 · no
// answer 21". Each recipient counts once, with its latest reply.

struct ReplyTally {
    // The words that stand on their own, most answers first (equal counts by word).
    std::vector<AnswerCount> words;
    // Answers of other words, and of no word at all.
    int other = 0;
    // Recipients that did not reply.
    int noAnswer = 0;
};

// `latest` holds the latest reply of each recipient that replied, `recipients` counts all of
// them. A word stands on its own when the message itself has it ("Reply YES or NO") or when
// at least two recipients answered it, and words that one recipient gave when all of those
// have room too; at most kMaxWords of them, the rest is other.
class CReplyTallier {
public:
    static constexpr int kMaxWords = 6;

    explicit CReplyTallier(const Text& messageText);
    ReplyTally Tally(const std::vector<Text>& latest, int recipients) const;
    // The same from the latest replies already counted by their AnswerWord.
    ReplyTally Tally(const std::vector<AnswerCount>& counted, int recipients) const;

private:
    std::vector<Text> m_asked;
};

// "YES 12 · NO 3 · other 4 · no answer 21"; parts without answers are left out, except "no
// answer" when no one replied.
Text TallyLine(const ReplyTally& tally);

// The name of a group made of the recipients of one answer: the start of the message and the
// word, "Practice moves… – YES", at most maxLength characters.
Text AnswerGroupName(const Text& messageText, const Text& word, int maxLength);
