/*
 * Checks what becomes of a device folder given as a relative path. MakeDeviceFolderAbsolute
 * rewrites the environment variable against a starting directory, after which DeviceFolder no
 * longer depends on the current one. Without that step a relative value gives an empty folder,
 * with the reason in DeviceFolderProblem and in the database's LastError. The last test runs this
 * same program as a child and reads the folder it prints.
 */
#include "platform/os/device_folder.h"
#include "platform/pim/contacts_db.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

#include <gtest/gtest.h>

namespace {

class DeviceFolderTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        // The variable belongs to the whole process and tests here overwrite it, so TearDown puts
        // the earlier value back.
        m_previous = qgetenv("VELOTEXT_DEVICE_DIR");
    }
    void TearDown() override { qputenv("VELOTEXT_DEVICE_DIR", m_previous); }

    QTemporaryDir m_dir;
    QByteArray m_previous;
};

TEST_F(DeviceFolderTest, ARelativeFolderIsTakenFromWhereTheProgramStartedOnce) {
    // The path is also cleaned: "device/../phone" under the temporary folder becomes its "/phone",
    // though "device" never exists.
    qputenv("VELOTEXT_DEVICE_DIR", "device/../phone");
    ASSERT_TRUE(MakeDeviceFolderAbsolute(m_dir.path()));
    const QString expected = m_dir.path() + QStringLiteral("/phone");
    EXPECT_EQ(qEnvironmentVariable("VELOTEXT_DEVICE_DIR"), expected)
        << "programs started from this one would look elsewhere";
    // A later change of directory does not move it.
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(QDir::tempPath()));
    EXPECT_EQ(DeviceFolder(), expected);
    QDir::setCurrent(before);
    EXPECT_TRUE(QFileInfo(expected).isDir());

    // An absolute folder stays as it is; an unknown starting directory refuses.
    ASSERT_TRUE(MakeDeviceFolderAbsolute(QStringLiteral("/elsewhere")));
    // The variable was already absolute by now, so "/elsewhere" had no effect on it.
    EXPECT_EQ(qEnvironmentVariable("VELOTEXT_DEVICE_DIR"), expected);
    qputenv("VELOTEXT_DEVICE_DIR", "phone");
    EXPECT_FALSE(MakeDeviceFolderAbsolute(QString()));
}

TEST_F(DeviceFolderTest, ARelativeFolderSetAfterTheStartIsRefusedWithItsReason) {
    qputenv("VELOTEXT_DEVICE_DIR", "phone");
    EXPECT_TRUE(DeviceFolder().isEmpty());
    EXPECT_TRUE(DeviceFolderProblem().contains(QLatin1String("\"phone\" is not an absolute path")))
        << DeviceFolderProblem().toStdString();
    CContactsDb db;
    EXPECT_TRUE(FAILED(db.Open()));
    EXPECT_TRUE(db.LastError().contains(QLatin1String("not an absolute path")))
        << db.LastError().toStdString();
    // The refusal must also leave nothing behind in the current directory.
    EXPECT_FALSE(QFile::exists(QStringLiteral("phone")));

    // A folder that cannot be made says so too.
    const QString file = m_dir.path() + QStringLiteral("/taken");
    // A plain file stands where a parent directory is needed, so "/taken/device" cannot be made
    // whatever the user's rights.
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    qputenv("VELOTEXT_DEVICE_DIR", QFile::encodeName(file + QStringLiteral("/device")));
    EXPECT_TRUE(DeviceFolder().isEmpty());
    EXPECT_TRUE(DeviceFolderProblem().contains(QLatin1String("cannot be made")));
}

// Run by the test below in a process of its own.
TEST(DeviceFolderChild, PrintsTheFolderItStartedWith) {
    if (qEnvironmentVariableIsEmpty("VELOTEXT_TEST_CHILD"))
        GTEST_SKIP() << "only as a child of the test below";
    // Moves away before asking: a folder resolved only now would come out under the root instead
    // of the starting directory.
    QDir::setCurrent(QDir::rootPath());
    std::printf("folder=%s\n", qPrintable(DeviceFolder()));
}

TEST_F(DeviceFolderTest, AProgramStartedWithARelativeFolderUsesItAbsoluteFromTheStart) {
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VELOTEXT_DEVICE_DIR"), QStringLiteral("rel/device"));
    env.insert(QStringLiteral("VELOTEXT_TEST_CHILD"), QStringLiteral("1"));
    child.setProcessEnvironment(env);
    // Only the child starts in the temporary folder; this process stays where it is.
    child.setWorkingDirectory(m_dir.path());
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=DeviceFolderChild.*")});
    ASSERT_TRUE(child.waitForFinished(60000));
    const QByteArray out = child.readAllStandardOutput();
    // The newline ends the match, so a longer path fails, and so does a child that skipped its
    // test and printed no folder.
    EXPECT_TRUE(out.contains("folder=" + QFile::encodeName(m_dir.path()) + "/rel/device\n"))
        << out.constData();
    EXPECT_TRUE(QFileInfo(m_dir.path() + QStringLiteral("/rel/device")).isDir());
}

} // namespace
