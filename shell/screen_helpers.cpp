#include "shell/screen_helpers.h"

#include "platform/ui/control.h"
#include "platform/ui/dialog.h"
#include "platform/ui/message_box.h"
#include "platform/ui/resource_module.h"
#include "platform/ui/shell_api.h"
#include "platform/ui/ui_constants.h"

#include <cstddef>

namespace {

constexpr int kMaxFormatted = 1024;

// Fill characters go in front only; left alignment pads with spaces behind and ignores the fill.
// "7" at width 3 becomes "007" with a zero fill, or "7" and two spaces when left-aligned. A value
// longer than the width is kept whole.
Text Padded(Text value, int width, bool left, QChar fill) {
    while (value.size() < width) {
        if (left)
            value.append(QLatin1Char(' '));
        else
            value.prepend(fill);
    }
    return value;
}

} // namespace

Text LoadString(int id) {
    const IResourceModule* module = CDialog::ResourceModule();
    return module ? module->String(id) : Text();
}

Text LoadString(int id, int count) {
    const IResourceModule* module = CDialog::ResourceModule();
    return module ? module->CountedString(id, count) : Text();
}

CMenuBar* CreateMenuBar(CDialog* screen, int menuBarId) {
    const IResourceModule* module = CDialog::ResourceModule();
    const MenuBarTemplate* bar = module ? module->MenuBar(menuBarId) : nullptr;
    if (!screen || !bar)
        return nullptr;
    // The menu may be missing; the buttons are then made without popups.
    const MenuTemplate* menu = module->Menu(bar->menuId);
    SHMENUBARINFO info;
    info.parent = screen;
    for (const MenuBarButtonTemplate& button : bar->buttons) {
        MenuBarButton key;
        key.command = button.command;
        // A button's label is the string whose id equals its command id.
        key.label = module->String(button.command);
        // An index outside the menu, such as -1, leaves a plain command button.
        if (menu && button.popupIndex >= 0 &&
            button.popupIndex < static_cast<int>(menu->items.size()))
            key.popup = menu->items[static_cast<std::size_t>(button.popupIndex)].popup;
        info.buttons.push_back(key);
    }
    return SHCreateMenuBar(info);
}

CMenuBar* CreateEmptyMenuBar(CDialog* screen, bool keepInputPanelButton) {
    SHMENUBARINFO info;
    info.parent = screen;
    info.flags = SHCMBF_EMPTYBAR | (keepInputPanelButton ? 0 : SHCMBF_HIDESIPBUTTON);
    return SHCreateMenuBar(info);
}

void EnableMenuBarButton(CDialog* screen, int commandId, int enable) {
    CMenuBar* bar = SHFindMenuBar(screen);
    std::uint8_t state = 0;
    // The current state is read first because only the enabled bit may change; the button's other
    // state bits are written back as they were.
    if (!bar || !bar->GetButtonState(commandId, &state))
        return;
    if (enable == 1)
        state |= TBSTATE_ENABLED;
    else
        state &= static_cast<std::uint8_t>(~TBSTATE_ENABLED);
    bar->SetButtonState(commandId, state);
}

int ShowMessageBox(CDialog* owner, int captionId, int textId, std::uint32_t flags) {
    return MessageBoxW(owner, LoadString(textId), LoadString(captionId), flags);
}

// Walks the format once: ordinary characters are copied, and each specification is read as flags,
// width, size letters and conversion, in that order. "%-4d|" with 12 gives "12", two spaces and
// the bar.
Text FormatTextArgs(const Text& format, const std::vector<FormatArg>& args) {
    Text out;
    std::size_t next = 0;
    // The limit is tested only between pieces, so one long text can overshoot it; the cut at the
    // end restores it.
    for (qsizetype i = 0; i < format.size() && out.size() < kMaxFormatted; ++i) {
        const QChar c = format[i];
        // A lone percent sign at the very end is copied as it stands.
        if (c != QLatin1Char('%') || i + 1 >= format.size()) {
            out.append(c);
            continue;
        }
        ++i;
        if (format[i] == QLatin1Char('%')) {
            out.append(QLatin1Char('%'));
            continue;
        }
        bool left = false;
        QChar fill = QLatin1Char(' ');
        // Flags may come in any order and be repeated. A zero counts as a flag only before the
        // first width digit, so "%010d" means fill 0 and width 10.
        for (; i < format.size(); ++i) {
            if (format[i] == QLatin1Char('-'))
                left = true;
            else if (format[i] == QLatin1Char('0'))
                fill = QLatin1Char('0');
            else
                break;
        }
        int width = 0;
        for (; i < format.size() && format[i].isDigit(); ++i)
            width = width * 10 + format[i].digitValue();
        // Size letters are skipped because the variant already holds every integer as long long
        // and every text as Text.
        while (i < format.size() &&
               (format[i] == QLatin1Char('l') || format[i] == QLatin1Char('h')))
            ++i;
        // A format that ends inside a specification loses that unfinished part.
        if (i >= format.size())
            break;
        const QChar conversion = format[i];
        // Arguments are used strictly in order. Once they run out an empty text stands in, which
        // number conversions show as 0 and text conversions as nothing.
        const FormatArg arg = next < args.size() ? args[next++] : FormatArg(Text());
        const long long* number = std::get_if<long long>(&arg);
        const Text* text = std::get_if<Text>(&arg);
        Text piece;
        switch (conversion.unicode()) {
        case 'd':
        case 'i':
            piece = QString::number(number ? *number : 0);
            break;
        case 'u':
            // The cast keeps the low 32 bits, so -1 prints as 4294967295 here and as ffffffff
            // under x.
            piece = QString::number(static_cast<unsigned>(number ? *number : 0));
            break;
        case 'x':
            piece = QString::number(static_cast<unsigned>(number ? *number : 0), 16);
            break;
        case 'X':
            piece = QString::number(static_cast<unsigned>(number ? *number : 0), 16).toUpper();
            break;
        case 'c':
            piece = number ? Text(QChar(static_cast<char16_t>(*number))) : Text();
            break;
        case 's':
        case 'S':
            // A number given to a text conversion is printed in decimal.
            piece = text ? *text : (number ? QString::number(*number) : Text());
            break;
        default:
            // An unknown conversion shows up in the output, without its flags and width letters,
            // yet it has used up an argument.
            piece = QLatin1Char('%') + Text(conversion);
            break;
        }
        out.append(Padded(piece, width, left, fill));
    }
    return out.left(kMaxFormatted);
}

Text GetWindowText(const CControl* control) {
    return control ? control->WindowText() : Text();
}

Text GetWindowText(const CDialog* screen) {
    return screen ? screen->WindowText() : Text();
}
