#include "TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <clocale>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {
std::vector<std::unique_ptr<QTemporaryDir>>& TempDirs()
{
    static std::vector<std::unique_ptr<QTemporaryDir>> dirs;
    return dirs;
}
std::string g_configDir;
}

const std::string& TestConfigDir() { return g_configDir; }

std::string MakeTempDir()
{
    TempDirs().push_back(std::make_unique<QTemporaryDir>());
    return TempDirs().back()->path().toStdString();
}

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    g_configDir = MakeTempDir();
    setenv("VELLUMORE_CONFIG_DIR", g_configDir.c_str(), 1);
    QApplication app(argc, argv);
    std::setlocale(LC_ALL, "C");
    ::testing::InitGoogleTest(&argc, argv);
    int rc = RUN_ALL_TESTS();
    TempDirs().clear();
    return rc;
}
