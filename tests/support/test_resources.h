#pragma once

#include "platform/ui/resource_module.h"

#include <cstdint>
#include <map>
#include <vector>

// The program's resources plus dialogs and menu bars of a test's own.
class CTestResources : public IResourceModule {
public:
    CTestResources();
    ~CTestResources() override;

    void AddDialog(const DialogTemplate& dialog) { m_dialogs[dialog.id] = dialog; }
    // A dialog of the test's own, in dialog units.
    void AddDialog(int id, const Text& caption, int cx, int cy,
                   std::vector<ControlTemplate> controls);
    void AddMenuBar(const MenuBarTemplate& bar) { m_menuBars[bar.id] = bar; }

    Text String(int id) const override;
    const DialogTemplate* Dialog(int id) const override;
    const MenuBarTemplate* MenuBar(int id) const override;
    const MenuTemplate* Menu(int id) const override;
    QIcon Icon(int id) const override;

    static ControlTemplate Control(int id, const char* className, int x, int y, int cx, int cy,
                                   std::uint32_t style, const Text& text = {});

private:
    const IResourceModule* m_previous;
    std::map<int, DialogTemplate> m_dialogs;
    std::map<int, MenuBarTemplate> m_menuBars;
};
