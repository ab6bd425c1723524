#include "platform/foundation/CrashReporter.h"

#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/ProcessInfo.h"
#include "platform/foundation/SessionState.h"
#include "platform/foundation/SystemLog.h"
#include "platform/foundation/time/Dispatch.h"
#include "platform/foundation/time/MainThread.h"

#include <algorithm>

namespace platform {

namespace {

const SessionState::Registration endsWithTheSession{SessionStage::platform, [] { CrashReporter::resetShared(); }};

bool isServiceIdentifier(const std::string& id) {
    return id.size() == 32 &&
           std::all_of(id.begin(), id.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

}  // namespace

CrashReporter& CrashReporter::shared() {
    platform::assertMainThread();
    static CrashReporter reporter;
    return reporter;
}

void CrashReporter::resetShared() {
    platform::assertMainThread();
    CrashReporter& reporter = shared();
    const uint64_t generation = reporter.generation_ + 1;
    reporter = CrashReporter();
    reporter.generation_ = generation;
}

bool CrashReporter::configure(std::string appIdentifier, std::string companyName, CrashReporterDelegate* delegate) {
    platform::assertMainThread();
    if (!isServiceIdentifier(appIdentifier)) {
        SystemLog::write(SystemLog::Level::Error, "CrashReporter: not a report-service identifier: " + appIdentifier);
        return false;
    }
    appIdentifier_ = std::move(appIdentifier);
    companyName_ = std::move(companyName);
    delegate_ = delegate;
    configured_ = true;
    return true;
}

bool CrashReporter::start() {
    platform::assertMainThread();
    if (!configured_ || started_) return false;
    started_ = true;
    for (int i = 0; i < handBack_.times; ++i) {
        if (handBack_.synchronous) {
            handControlBack(generation_);
        } else {
            const uint64_t generation = generation_;
            dispatch::afterMain(handBack_.delay, [this, generation] { handControlBack(generation); });
        }
    }
    return true;
}

void CrashReporter::handControlBack(uint64_t generation) {
    if (generation != generation_ || !delegate_) return;
    delegate_->crashReporterDidFinishStarting();
}

std::filesystem::path CrashReporter::reportsFolder() {
    platform::assertMainThread();
    return ProcessInfo::shared().homeDirectory() / "Library" / "Logs" / "CrashReporter";
}

void CrashReporter::recordException(const std::string& description) {
    platform::assertMainThread();
    reports_.push_back(description);
    SystemLog::write(SystemLog::Level::Error, "CrashReporter: " + description);
    std::error_code error;
    const auto folder = reportsFolder();
    std::filesystem::create_directories(folder, error);
    const auto stamp = static_cast<long long>(Clock::current().wallTime());
    const auto file = folder / ("report-" + std::to_string(stamp) + "-" + std::to_string(reports_.size()) + ".txt");
    const std::string text = description + "\n";
    if (error || !AtomicFile::write(file, {reinterpret_cast<const uint8_t*>(text.data()), text.size()}))
        SystemLog::write(SystemLog::Level::Error, "CrashReporter: cannot keep the report in " + file.string());
}

}  // namespace platform
