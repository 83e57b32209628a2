#pragma once

#include "platform/ui/resource_module.h"

#include <map>
#include <utility>
#include <vector>

// The application's strings, menu bars, menus, dialog templates and icons.
class CResourceCatalogue : public IResourceModule {
public:
    CResourceCatalogue();

    Text String(int id) const override;
    const DialogTemplate* Dialog(int id) const override;
    const MenuBarTemplate* MenuBar(int id) const override;
    const MenuTemplate* Menu(int id) const override;
    QIcon Icon(int id) const override;

private:
    std::map<int, Text> m_strings;
    std::map<int, DialogTemplate> m_dialogs;
    std::map<int, MenuBarTemplate> m_menuBars;
    std::map<int, MenuTemplate> m_menus;
    std::map<int, std::vector<std::pair<int, QString>>> m_icons; // id -> (size, drawing)
};

// The catalogue of this application, built on first use.
const IResourceModule& AppResources();
