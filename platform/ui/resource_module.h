#pragma once

#include "platform/os/text.h"
#include "platform/ui/resource_types.h"

#include <QIcon>

// The resources of a program, addressed by numeric id. An unknown id gives an empty
// text, a null pointer or a null icon.
class IResourceModule {
public:
    virtual ~IResourceModule() = default;
    virtual Text String(int id) const = 0;
    // The string for a count, in the plural form that count takes in the language shown.
    virtual Text CountedString(int id, int count) const {
        static_cast<void>(count);
        return String(id);
    }
    virtual const DialogTemplate* Dialog(int id) const = 0;
    virtual const MenuBarTemplate* MenuBar(int id) const = 0;
    virtual const MenuTemplate* Menu(int id) const = 0;
    virtual QIcon Icon(int id) const = 0;
};
