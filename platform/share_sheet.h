#pragma once
// The phone's share sheet for one picture with a subject and a text. The game hands the request
// over and carries on; it uses no result beyond whether the sheet took the request.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace platform {

struct ShareRequest {
  std::filesystem::path file;
  std::string subject;
  std::string text;
};

class ShareSheet {
 public:
  virtual ~ShareSheet() = default;
  // Remembers the request, then presents it; false when it cannot be shared.
  bool share(ShareRequest request);
  // The last request handed over in this run, shared or not (for bug reports).
  const std::optional<ShareRequest>& lastRequest() const { return lastRequest_; }
  bool lastShared() const { return lastShared_; }

 protected:
  virtual bool present(const ShareRequest& request) = 0;

 private:
  std::optional<ShareRequest> lastRequest_;
  bool lastShared_ = false;
};

// The desktop stands in for the sheet: the file must exist and read as a PNG picture; the text
// goes to the clipboard (the system's while a window is open, always a copy of its own) and the
// request to the log.
class DesktopShareSheet : public ShareSheet {
 public:
  const std::string& clipboard() const { return clipboard_; }

 protected:
  bool present(const ShareRequest& request) override;

 private:
  std::string clipboard_;
};

// The sheet of this process: a DesktopShareSheet until one is set.
ShareSheet& shareSheet();
void setShareSheet(std::unique_ptr<ShareSheet> sheet);

}  // namespace platform
