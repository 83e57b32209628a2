#pragma once

#include "platform/ui/resource_module.h"

#include <list>
#include <map>
#include <utility>
#include <vector>

// The application's strings, menu bars, menus, dialog templates and icons. Texts are kept
// in English and shown in the language of the translation installed at the time of the
// lookup (contexts "Strings", "Menus" and "Dialogs").
class CResourceCatalogue : public IResourceModule {
public:
    CResourceCatalogue();

    Text String(int id) const override;
    Text CountedString(int id, int count) const override;
    const DialogTemplate* Dialog(int id) const override;
    const MenuBarTemplate* MenuBar(int id) const override;
    const MenuTemplate* Menu(int id) const override;
    QIcon Icon(int id) const override;

private:
    std::map<int, const char*> m_strings; // the English source, UTF-8
    std::map<int, DialogTemplate> m_dialogs;
    std::map<int, MenuBarTemplate> m_menuBars;
    std::map<int, MenuTemplate> m_menus;
    std::map<int, std::vector<std::pair<int, QString>>> m_icons; // id -> (size, drawing)
    mutable std::map<int, std::list<DialogTemplate>> m_shownDialogs;
    mutable std::map<int, std::list<MenuTemplate>> m_shownMenus;
};

// The catalogue of this application, built on first use.
const IResourceModule& AppResources();
