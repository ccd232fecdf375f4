// Linked into every interface test: before main() runs, the test's settings
// are pointed at a folder of its own that is removed when the test ends, so
// a test run by hand never reads or writes the user's real settings. Without
// a display named, the tests draw offscreen.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

class PrivateSettingsFolder {
 public:
  PrivateSettingsFolder() {
    std::error_code error;
    std::string pattern = (std::filesystem::temp_directory_path(error) / "wirko-test-XXXXXX").string();
    if (error) pattern = "/tmp/wirko-test-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) {
      // Without a folder of its own the test must not run on the real settings.
      std::abort();
    }
    folder_ = pattern;
    setenv("XDG_CONFIG_HOME", folder_.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
  }
  ~PrivateSettingsFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  PrivateSettingsFolder(const PrivateSettingsFolder&) = delete;
  PrivateSettingsFolder& operator=(const PrivateSettingsFolder&) = delete;

 private:
  std::string folder_;
};

const PrivateSettingsFolder privateSettings;

}  // namespace
