#include "send/sms_counter.h"

#include "platform/messaging/sms/sms_parts.h"
#include "resources/ids.h"
#include "shell/screen_helpers.h"

#include <algorithm>

int CSmsCounter::PartsOf(const Text& text) {
    return text.isEmpty() ? 0 : static_cast<int>(SmsParts::Of(text).parts.size());
}

Text CSmsCounter::Line(const Text& text, int rows, const std::vector<FieldValues>& values) {
    const CMessageFields fields(text);
    if (!fields.HasFields() || values.empty()) {
        // Doubled braces go out single; a text whose values are not known yet counts as it
        // reads without them.
        const Text sent = fields.HasMarkup() ? fields.Expand(FieldValues{}) : text;
        const int parts = PartsOf(sent);
        return FormatText(LoadString(IDS_COUNTER_PLAIN), sent.size(), parts,
                          static_cast<long long>(parts) * rows);
    }
    int fewest = -1;
    int most = 0;
    long long total = 0;
    for (const FieldValues& v : values) {
        const int parts = PartsOf(fields.Expand(v));
        fewest = fewest < 0 ? parts : std::min(fewest, parts);
        most = std::max(most, parts);
        total += parts;
    }
    if (fewest == most)
        return FormatText(LoadString(IDS_COUNTER_FIELDS_SAME), most, total);
    return FormatText(LoadString(IDS_COUNTER_FIELDS), fewest, most, total);
}

Text CSmsCounter::Preview(const Text& text, const Text& recipient, const FieldValues& values) {
    const Text own = CMessageFields(text).Expand(values);
    const Text alphabet =
        LoadString(SmsParts::Of(own).unicode ? IDS_ALPHABET_UCS2 : IDS_ALPHABET_GSM);
    return FormatText(LoadString(IDS_PREVIEW), recipient, own, PartsOf(own), alphabet);
}
