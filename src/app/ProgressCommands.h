#pragma once
// `dropshaft --export-progress FILE` and `--import-progress FILE` (the folders' side is
// app/ProgressFolders).

namespace app {

struct Options;

// The two commands; the exit status (0, or 1 with one line on standard error).
int exportProgress(const Options& options);
int importProgress(const Options& options);

}  // namespace app
