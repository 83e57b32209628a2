#include "platform/pim/csv_columns.h"

#include "platform/pim/search_key.h"

#include <QSet>

#include <initializer_list>

namespace {

// A header folded for comparing: without case and accents, every mark of punctuation a space.
Text Folded(const Text& header) {
    Text key = SearchKey(header);
    for (QChar& c : key)
        if (!c.isLetterOrNumber())
            c = u' ';
    return key.simplified();
}

bool In(const Text& key, std::initializer_list<const char*> names) {
    for (const char* name : names)
        if (key == QLatin1String(name))
            return true;
    return false;
}

const QSet<Text>& Words(std::initializer_list<const char*> words, QSet<Text>* set) {
    if (set->isEmpty())
        for (const char* w : words)
            set->insert(QString::fromLatin1(w));
    return *set;
}

// Words that make a column one of phone numbers.
const QSet<Text>& PhoneWords() {
    static QSet<Text> set;
    return Words(
        {"phone",       "telephone", "tel",       "telefon",     "telefono",     "telefonnummer",
         "phonenumber", "mobile",    "mobil",     "mobilnummer", "mobiltelefon", "handy",
         "handynummer", "cell",      "cellphone", "cellular",    "celular",      "portable",
         "movil",       "gsm",       "sms"},
        &set);
}

const QSet<Text>& CellWords() {
    static QSet<Text> set;
    return Words({"mobile", "mobil", "mobilnummer", "mobiltelefon", "handy", "handynummer", "cell",
                  "cellphone", "cellular", "celular", "portable", "movil", "gsm", "sms"},
                 &set);
}

const QSet<Text>& HomeWords() {
    static QSet<Text> set;
    return Words({"home", "privat", "private", "personal", "domicile", "maison", "casa",
                  "particulier", "personnel", "personnelle", "zuhause"},
                 &set);
}

const QSet<Text>& WorkWords() {
    static QSet<Text> set;
    return Words({"work", "business", "office", "geschaftlich", "dienstlich", "buro", "arbeit",
                  "travail", "bureau", "professionnel", "pro", "trabajo", "oficina", "empresa"},
                 &set);
}

// Other words a phone column's name may hold without being about something else.
const QSet<Text>& QualifierWords() {
    static QSet<Text> set;
    // Not "assistant": an assistant's phone is someone else's number.
    return Words({"number",  "nummer",  "numero",    "no",      "nr",       "value",
                  "de",      "du",      "la",        "of",      "del",      "main",
                  "primary", "other",   "andere",    "weitere", "weiteres", "autre",
                  "otro",    "company", "car",       "auto",    "voiture",  "coche",
                  "radio",   "direct",  "durchwahl", "1",       "2",        "3"},
                 &set);
}

// Numbers no SMS reaches, and columns about a number rather than of one.
const QSet<Text>& NotPhoneWords() {
    static QSet<Text> set;
    return Words({"fax", "telefax", "pager", "telex", "tty", "tdd", "ttytdd", "isdn", "type",
                  "types", "typ", "label", "etiquette", "tipo", "etiqueta"},
                 &set);
}

bool AnyIn(const QStringList& words, const QSet<Text>& set) {
    for (const Text& w : words)
        if (set.contains(w))
            return true;
    return false;
}

// The types of a phone column by its name, or false when it is no phone column.
bool PhoneColumn(const Text& key, QStringList* types) {
    const QStringList words = key.split(u' ', Qt::SkipEmptyParts);
    if (words.isEmpty() || AnyIn(words, NotPhoneWords()))
        return false;
    // "Number" alone is the sheet's phone number; beside other words it may be anything.
    if (!AnyIn(words, PhoneWords()) && !In(key, {"number", "nummer", "numero"}))
        return false;
    for (const Text& w : words)
        if (!PhoneWords().contains(w) && !QualifierWords().contains(w) &&
            !HomeWords().contains(w) && !WorkWords().contains(w))
            return false;
    types->clear();
    if (AnyIn(words, CellWords()))
        types->append(QStringLiteral("cell"));
    else if (AnyIn(words, HomeWords()))
        types->append(QStringLiteral("home"));
    else if (AnyIn(words, WorkWords()))
        types->append(QStringLiteral("work"));
    else if (words.contains(QLatin1String("car")))
        types->append(QStringLiteral("car"));
    else if (words.contains(QLatin1String("main")))
        types->append(QStringLiteral("main"));
    return true;
}

// "phone 3 value" gives 3 and "value".
bool NumberedPhone(const Text& key, int* index, Text* part) {
    const QStringList words = key.split(u' ');
    if (words.size() != 3 || (words[0] != QLatin1String("phone")))
        return false;
    bool ok = false;
    *index = words[1].toInt(&ok);
    *part = words[2];
    return ok && *index > 0;
}

Text Cell(const QStringList& row, int column) {
    return column >= 0 && column < row.size() ? row[column].trimmed() : Text();
}

bool HasDigit(const Text& text) {
    for (const QChar c : text)
        if (c.isDigit())
            return true;
    return false;
}

} // namespace

void CCsvColumns::KindOf(const Text& kind, QStringList* types, Text* label) {
    Text shown = kind.trimmed();
    types->clear();
    // Google marks the first number of a contact with a star.
    if (shown.startsWith(u'*')) {
        shown = shown.mid(1).trimmed();
        types->append(QStringLiteral("pref"));
    }
    const QStringList words = Folded(shown).split(u' ', Qt::SkipEmptyParts);
    auto add = [&](const char* type) { types->prepend(QString::fromLatin1(type)); };
    if (words.contains(QLatin1String("fax")))
        add("fax");
    if (words.contains(QLatin1String("pager")))
        add("pager");
    if (AnyIn(words, CellWords()))
        add("cell");
    else if (AnyIn(words, HomeWords()))
        add("home");
    else if (AnyIn(words, WorkWords()))
        add("work");
    else if (words.contains(QLatin1String("main")))
        add("main");
    else if (words.contains(QLatin1String("car")))
        add("car");
    *label = shown;
}

bool CCsvColumns::Learn(const QStringList& header) {
    *this = CCsvColumns();
    std::vector<int> ambiguousName;   // "Name": the full name, or the last beside a first
    std::vector<int> ambiguousNom;    // "Nom": the full name, or the last beside "Prénom"
    std::vector<int> ambiguousNombre; // "Nombre": the full name, or the first beside "Apellido"
    std::vector<std::pair<int, Text>> numbered;
    auto take = [this](int* role, int column) {
        if (*role < 0)
            *role = column;
        ++m_known;
    };
    for (int c = 0; c < header.size(); ++c) {
        const Text key = Folded(header[c]);
        int index = 0;
        Text part;
        QStringList types;
        if (key == QLatin1String("name"))
            ambiguousName.push_back(c);
        else if (key == QLatin1String("nom"))
            ambiguousNom.push_back(c);
        else if (key == QLatin1String("nombre"))
            ambiguousNombre.push_back(c);
        else if (In(key, {"full name", "fullname", "display name", "contact", "contact name",
                          "nom complet", "nom et prenom", "prenom et nom", "nombre completo",
                          "nombre y apellidos", "vollstandiger name", "anzeigename"}))
            take(&m_name, c);
        else if (In(key, {"first name", "firstname", "first", "given name", "givenname", "forename",
                          "vorname", "prenom", "primer nombre", "nombre de pila"}))
            take(&m_first, c);
        else if (In(key, {"middle name", "middlename", "middle", "additional name", "second name",
                          "zweiter vorname", "deuxieme prenom", "segundo nombre"}))
            take(&m_middle, c);
        else if (In(key, {"last name", "lastname", "last", "surname", "family name", "familyname",
                          "nachname", "familienname", "nom de famille", "apellido", "apellidos",
                          "primer apellido"}))
            take(&m_last, c);
        else if (In(key, {"company", "organization", "organisation", "organization name",
                          "organization 1 name", "firma", "unternehmen", "societe", "entreprise",
                          "empresa", "organizacion", "compania"}))
            take(&m_company, c);
        else if (key == QLatin1String("uid"))
            take(&m_uid, c);
        else if (NumberedPhone(key, &index, &part))
            numbered.emplace_back(c, part);
        else if (PhoneColumn(key, &types)) {
            CPhoneColumn column;
            column.value = c;
            column.fixedTypes = types;
            m_phones.push_back(column);
            ++m_known;
        }
    }
    for (const int c : ambiguousName)
        take(m_first >= 0 && m_last < 0 ? &m_last : &m_name, c);
    for (const int c : ambiguousNom)
        take(m_first >= 0 && m_last < 0 ? &m_last : &m_name, c);
    for (const int c : ambiguousNombre)
        take(m_last >= 0 && m_first < 0 ? &m_first : &m_name, c);
    // "Phone N - Value" with its "Phone N - Type" (or "- Label") and, from this program's
    // own export, "Phone N - Types".
    for (const auto& [c, part] : numbered) {
        if (part != QLatin1String("value"))
            continue;
        CPhoneColumn column;
        column.value = c;
        column.index = Folded(header[c]).split(u' ')[1].toInt();
        m_phones.push_back(column);
        ++m_known;
    }
    for (const auto& [c, part] : numbered) {
        const int index = Folded(header[c]).split(u' ')[1].toInt();
        for (CPhoneColumn& column : m_phones) {
            if (column.index != index)
                continue;
            if (part == QLatin1String("type") || part == QLatin1String("label")) {
                column.kind = c;
                ++m_known;
            } else if (part == QLatin1String("types")) {
                column.types = c;
                ++m_known;
            }
        }
    }
    return !m_phones.empty();
}

CContactCard CCsvColumns::Card(const QStringList& row) const {
    CContactCard card;
    card.uid = Cell(row, m_uid);
    card.name = Cell(row, m_name);
    card.givenName = Cell(row, m_first);
    card.familyName = Cell(row, m_last);
    if (card.name.isEmpty()) {
        QStringList parts;
        for (const int c : {m_first, m_middle, m_last})
            if (const Text part = Cell(row, c); !part.isEmpty())
                parts.append(part);
        card.name = parts.join(u' ');
    }
    if (card.name.isEmpty())
        card.name = Cell(row, m_company);
    for (const CPhoneColumn& column : m_phones) {
        const Text cell = Cell(row, column.value);
        if (cell.isEmpty())
            continue;
        CCardPhone base;
        base.types = column.fixedTypes;
        if (column.kind >= 0)
            KindOf(Cell(row, column.kind), &base.types, &base.label);
        if (column.types >= 0) {
            const Text types = Cell(row, column.types);
            base.types = types.isEmpty() ? QStringList() : types.split(u',');
        }
        for (const Text& value : cell.split(QStringLiteral(" ::: "))) {
            const Text number = value.trimmed();
            if (!HasDigit(number))
                continue;
            CCardPhone phone = base;
            phone.number = number;
            card.phones.push_back(phone);
        }
    }
    return card;
}
