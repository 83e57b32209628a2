#include "contacts/import_group_writer.h"
#include "platform/os/user_translation.h"
#include "platform/os/version_notice.h"
#include "platform/pim/contacts_tool.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        PrintVersionNotice("velotext-contacts");
        return 0;
    }
    QCoreApplication app(argc, argv);
    const CUserTranslation translation;
    QStringList args = QCoreApplication::arguments();
    args.removeFirst();
    QTextStream out(stdout);
    QTextStream err(stderr);
    CImportGroupWriter groups;
    CContactsTool tool(&groups);
    return tool.Run(args, out, err);
}
