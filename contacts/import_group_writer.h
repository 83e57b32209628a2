#pragma once

#include "platform/pim/contact_group_writer.h"

// Puts imported contacts into a recipient group of the record files "Groups" and "Members"
// in the application folder, as the groups screen keeps them.
class CImportGroupWriter : public IContactGroupWriter {
public:
    bool CheckName(const Text& name, Text* why) override;
    HRESULT AddToGroup(const Text& name, const std::vector<CContactNumberRef>& numbers,
                       CGroupAddResult* result, Text* error) override;
};
