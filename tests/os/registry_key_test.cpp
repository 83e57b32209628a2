/*
 * Checks that registry keys are kept as folders under the user's configuration folder. The fixture
 * points XDG_CONFIG_HOME at a temporary folder before a key is made, so real settings stay out of
 * reach. One test follows a key from creation to reopening, the other goes through names that have
 * to be refused.
 */
#include "platform/os/registry_key.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

class RegistryKey : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_temp.isValid());
        // Taken before the variable is replaced, since TearDown puts this value back.
        m_oldConfig = qgetenv("XDG_CONFIG_HOME");
        m_config = m_temp.path() + "/config";
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config));
    }
    void TearDown() override { qputenv("XDG_CONFIG_HOME", m_oldConfig); }

    QTemporaryDir m_temp;
    QByteArray m_oldConfig;
    QString m_config;
};

TEST_F(RegistryKey, ApplicationKeyIsAnEmptyPrivateDirectory) {
    const QString dir = m_config + "/WTL/Velotext";
    std::uint32_t disposition = 0;
    {
        CRegistryKey key;
        ASSERT_EQ(key.Create(RegistryRoot::CurrentUser, QStringLiteral("Software\\WTL\\Velotext"),
                             REG_OPTION_NON_VOLATILE, KEY_READ | KEY_WRITE, &disposition),
                  ERROR_SUCCESS);
        EXPECT_TRUE(key.IsOpen());
        // "Software" stands for the configuration folder itself and gets no folder of its own;
        // only the parts after it become folders.
        EXPECT_EQ(key.Path(), dir);
        EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
    }
    // The key is closed by now, yet its folder stays, with nothing in it, hidden files included.
    EXPECT_TRUE(QFileInfo(dir).isDir());
    EXPECT_TRUE(
        QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
    EXPECT_EQ(QDir(m_config).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{"WTL"});
    struct stat st;
    ASSERT_EQ(::stat(QFile::encodeName(dir).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    CRegistryKey again;
    ASSERT_EQ(again.Create(RegistryRoot::CurrentUser, QStringLiteral("Software\\WTL\\Velotext"),
                           REG_OPTION_NON_VOLATILE, KEY_READ | KEY_WRITE, &disposition),
              ERROR_SUCCESS);
    // The same call now finds the folder and reports it as opened, not created.
    EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
    again.Close();
    EXPECT_FALSE(again.IsOpen());
}

TEST_F(RegistryKey, KeysThatCannotBeKept) {
    // In order: a key outside "Software", a step upwards, a slash inside a part, an empty part
    // between two backslashes, no name at all, and a path that runs through a regular file.
    const struct {
        const char* subKey;
        Win32Error error;
    } cases[] = {
        {"System\\Velotext", ERROR_ACCESS_DENIED},
        {"Software\\..\\x", ERROR_INVALID_NAME},
        {"Software\\a/b", ERROR_INVALID_NAME},
        {"Software\\\\x", ERROR_INVALID_NAME},
        {"", ERROR_INVALID_NAME},
        {"Software\\file\\x", ERROR_PATH_NOT_FOUND},
    };
    ASSERT_TRUE(QDir().mkpath(m_config));
    QFile file(m_config + "/file");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    for (const auto& c : cases) {
        CRegistryKey key;
        EXPECT_EQ(key.Create(RegistryRoot::CurrentUser, QString::fromLatin1(c.subKey)), c.error)
            << c.subKey;
        EXPECT_FALSE(key.IsOpen()) << c.subKey;
    }
    // The step upwards would have landed here, as config/../x is next to the configuration folder.
    EXPECT_FALSE(QFileInfo::exists(m_temp.path() + "/x"));
    // A refused key must not leave a folder behind.
    EXPECT_FALSE(QFileInfo::exists(m_config + "/System"));
}

} // namespace
