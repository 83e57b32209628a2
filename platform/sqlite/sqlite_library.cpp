#include "platform/sqlite/sqlite_library.h"

#include <dlfcn.h>

namespace {

// The name under which the system installs the library (its soname).
constexpr char kLibraryName[] = "libsqlite3.so.0";

template <class Function> bool Resolve(void* library, const char* name, Function* function) {
    *function = reinterpret_cast<Function>(::dlsym(library, name));
    return *function != nullptr;
}

} // namespace

const CSqliteLibrary* CSqliteLibrary::Get(Text* problem) {
    static Text failure;
    static const CSqliteLibrary* const loaded = [] {
        static CSqliteLibrary library;
        return library.Load(&failure) ? &library : nullptr;
    }();
    if (!loaded && problem)
        *problem = failure;
    return loaded;
}

bool CSqliteLibrary::Load(Text* problem) {
    // Never closed: connections may live until the process ends.
    void* library = ::dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* why = ::dlerror();
        *problem = QStringLiteral("SQLite cannot be loaded: %1")
                       .arg(why ? Text::fromLocal8Bit(why) : Text::fromLatin1(kLibraryName));
        return false;
    }
    const char* missing = nullptr;
#define VELOTEXT_RESOLVE(name)                                                                     \
    if (!missing && !Resolve(library, "sqlite3_" #name, &name))                                    \
        missing = "sqlite3_" #name;
    VELOTEXT_RESOLVE(open_v2)
    VELOTEXT_RESOLVE(close_v2)
    VELOTEXT_RESOLVE(extended_result_codes)
    VELOTEXT_RESOLVE(busy_timeout)
    VELOTEXT_RESOLVE(db_config)
    VELOTEXT_RESOLVE(exec)
    VELOTEXT_RESOLVE(last_insert_rowid)
    VELOTEXT_RESOLVE(changes64)
    VELOTEXT_RESOLVE(errmsg)
    VELOTEXT_RESOLVE(system_errno)
    VELOTEXT_RESOLVE(prepare_v3)
    VELOTEXT_RESOLVE(finalize)
    VELOTEXT_RESOLVE(bind_int64)
    VELOTEXT_RESOLVE(bind_text16)
    VELOTEXT_RESOLVE(bind_blob)
    VELOTEXT_RESOLVE(bind_null)
    VELOTEXT_RESOLVE(step)
    VELOTEXT_RESOLVE(reset)
    VELOTEXT_RESOLVE(clear_bindings)
    VELOTEXT_RESOLVE(column_int64)
    VELOTEXT_RESOLVE(column_text16)
    VELOTEXT_RESOLVE(column_bytes16)
    VELOTEXT_RESOLVE(column_blob)
    VELOTEXT_RESOLVE(column_bytes)
    VELOTEXT_RESOLVE(column_type)
#undef VELOTEXT_RESOLVE
    if (missing) {
        *problem = QStringLiteral("SQLite in %1 is too old: it has no %2")
                       .arg(Text::fromLatin1(kLibraryName), Text::fromLatin1(missing));
        return false;
    }
    return true;
}
