#pragma once
#include <string>

// The settings folder of this test process: a fresh temporary folder made
// before any test runs, so parallel test processes never share settings.
const std::string& TestConfigDir();

// A fresh empty temporary folder for one test; removed at process exit.
std::string MakeTempDir();
