#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The kit's logging, for faults after which the code goes on and for a few informative lines.
//
// The message is data: callers compose it themselves and nothing in it is ever interpreted, so
// outside text (titles, paths, exception text) is safe to log. Three hidden settings of the
// standard user defaults, read on every call, steer it:
//   "VXLogLevel"  (integer, 0 when absent)   lines whose level is at most this are written;
//   "VXLogFiles"  (array of short file names) lines from these source files are always written;
//   "VXLogToFile" (boolean)                  lines are also appended to a time-stamped file in
//                                            the home folder's Desktop.
// Lines read "[tag] short-name: message", where the short name is the source file's name up to
// its first "." ("/src/VXUIElement.cpp" gives "VXUIElement"). Thread-safe; never fails its
// caller.
void VXLog(std::string_view tag, int64_t level, std::string_view sourcePath, std::string_view message);

// The current local time as "yyyy-MM-dd-HH-mm-ss" (for file names) and as
// "yyyy-MM-dd HH:mm:ss.SSS" (for lines), from the clock in force.
std::string VXLogFileNameTimestamp();
std::string VXLogLineTimestamp();

// Appends text to this run's log file: "<CFBundleName>-Log-<file-name timestamp>.txt" in the
// Desktop folder, named when its first text is appended. Without a Desktop folder nothing is
// written and the next call tries again. Once the file holds kVXMaxLogFileBytes, text that would
// grow it further is dropped. Errors are ignored.
void VXAppendToLogFile(std::string_view text);

inline constexpr uintmax_t kVXMaxLogFileBytes = 8u << 20;

#define VXLogError(message) VXLog("ERROR", 0, __FILE__, (message))
#define VXLogInfo(message) VXLog("INFO", 0, __FILE__, (message))
