#include "tests/support/test_resources.h"

#include "platform/ui/dialog.h"
#include "resources/resource_catalogue.h"

#include <utility>

CTestResources::CTestResources() : m_previous(CDialog::ResourceModule()) {
    CDialog::SetResourceModule(this);
}

CTestResources::~CTestResources() {
    CDialog::SetResourceModule(m_previous);
}

void CTestResources::AddDialog(int id, const Text& caption, int cx, int cy,
                               std::vector<ControlTemplate> controls) {
    DialogTemplate dialog;
    dialog.id = id;
    dialog.caption = caption;
    dialog.cx = cx;
    dialog.cy = cy;
    dialog.controls = std::move(controls);
    AddDialog(dialog);
}

Text CTestResources::String(int id) const {
    return AppResources().String(id);
}

const DialogTemplate* CTestResources::Dialog(int id) const {
    const auto found = m_dialogs.find(id);
    // The pointer leads into the map: it outlasts other insertions, but adding the same id again
    // overwrites what it points to.
    return found != m_dialogs.end() ? &found->second : AppResources().Dialog(id);
}

const MenuBarTemplate* CTestResources::MenuBar(int id) const {
    const auto found = m_menuBars.find(id);
    return found != m_menuBars.end() ? &found->second : AppResources().MenuBar(id);
}

const MenuTemplate* CTestResources::Menu(int id) const {
    return AppResources().Menu(id);
}

QIcon CTestResources::Icon(int id) const {
    return AppResources().Icon(id);
}

ControlTemplate CTestResources::Control(int id, const char* className, int x, int y, int cx, int cy,
                                        std::uint32_t style, const Text& text) {
    ControlTemplate control;
    control.id = id;
    control.className = QString::fromLatin1(className);
    control.text = text;
    control.x = x;
    control.y = y;
    control.cx = cx;
    control.cy = cy;
    control.style = WS_CHILD | WS_VISIBLE | style;
    return control;
}
