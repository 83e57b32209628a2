#pragma once

#include "platform/os/text.h"
#include "platform/pim/pim_types.h"

#include <QStringList>

#include <vector>

// What the header row of a contacts sheet says its columns hold. Names of columns are known
// in English, German, French and Spanish, and as the address-book exports of Google Contacts
// ("Given Name", "Phone 1 - Value") and Outlook ("First Name", "Mobile Phone") name them;
// a column of any other name is left alone.
class CCsvColumns {
public:
    // Learns the columns of header; false when none of them holds phone numbers.
    bool Learn(const QStringList& header);
    // How many columns of the header are known.
    int KnownCount() const { return m_known; }

    // The contact a row of the sheet gives: the name column, else the first, middle and last
    // names, else the company; the first and the last name as its parts; every number of the phone
    // columns (a cell may hold several, apart by " ::: "). The phones are empty when the row has no
    // number.
    CContactCard Card(const QStringList& row) const;

    // The types and label that a cell naming a number's kind gives ("Mobile", "* Work",
    // "Handy").
    static void KindOf(const Text& kind, QStringList* types, Text* label);

private:
    struct CPhoneColumn {
        int value = -1;
        int kind = -1;  // a column naming the kind of this number, or -1
        int types = -1; // a column of vCard types, as the export writes them, or -1
        QStringList fixedTypes;
        int index = 0; // N of "Phone N - Value"
    };

    int m_name = -1;
    int m_first = -1;
    int m_middle = -1;
    int m_last = -1;
    int m_company = -1;
    int m_uid = -1;
    std::vector<CPhoneColumn> m_phones;
    int m_known = 0;
};
