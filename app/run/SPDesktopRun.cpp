#include "app/run/SPDesktopRun.h"

#include "app/engine/SPPrefsKeys.h"
#include "app/interface/SPApplicationMain.h"
#include "app/interface/SPStartupJournal.h"
#include "app/run/SPDesktopNarrator.h"
#include "app/run/SPJournalLine.h"
#include "app/run/SPTranscriptHooks.h"
#include "platform/foundation/NoticeableSettings.h"
#include "platform/foundation/SessionState.h"
#include "platform/foundation/time/Clock.h"
#include "platform/sim/SimTranscript.h"
#include "platform/ui/Application.h"
#include "platform/x11/DesktopSession.h"

namespace {

// The settings the user or the program wrote, as they change (never the registered values).
class SettingsNarration {
public:
    SettingsNarration(platform::UserDefaults& defaults, SPDesktopNarrator& narrator)
        : narrator_(narrator), settings_(defaults) {
        const std::string clickingKey(SPPrefsKeyName(SPPrefsKey::AutoClickOn));
        const bool clicking = defaults.boolForKey(clickingKey);
        settings_.told(clickingKey, platform::Value(clicking));
        narrator.line("clicking", clicking ? "on" : "off");
        listener_ = defaults.addChangeListener([this, clickingKey](const std::string& key) {
            const std::optional<platform::Value> value = settings_.changed(key);
            if (!value) return;
            if (key == clickingKey) narrator_.line("clicking", value->boolValue().value_or(false) ? "on" : "off");
            else narrator_.line("setting", key + " = " + value->description());
        });
    }

private:
    SPDesktopNarrator& narrator_;
    platform::NoticeableSettings settings_;
    platform::UserDefaults::ListenerToken listener_;
};

}  // namespace

int SPDesktopRun::run(const SPCommandLine& options, std::ostream& out, std::ostream& err) {
    std::unique_ptr<platform::x11::DesktopSession> session;
    try {
        platform::x11::DesktopOptions desktop;
        desktop.home = options.home;
        session = std::make_unique<platform::x11::DesktopSession>(std::move(desktop));
    } catch (const platform::x11::DesktopUnavailable& e) {
        err << "stillpress: " << e.what() << "\n";
        return 2;
    } catch (const std::filesystem::filesystem_error& e) {
        err << "stillpress: cannot use " << e.path1().string() << ": " << e.code().message() << "\n";
        return 2;
    } catch (const std::runtime_error& e) {
        err << "stillpress: " << e.what() << "\n";
        return 2;
    }
    int status = 1;
    {
        SPDesktopNarrator narrator(out, platform::ProcessInfo::shared().processIdentifier(),
                                   platform::Clock::current().now());
        narrator.line("desktop",
                      "display " + session->displayName() + ", settings in " + session->preferencesFile().string());
        SettingsNarration settings(session->defaults(), narrator);
        session->sounds().setListener([&narrator](const std::string& name, float volume) {
            narrator.line("sound", platform::sim::SimTranscript::sound(name, volume));
        });
        const platform::Observation deliveries = session->events().observeDeliveries(
            [&narrator](platform::ProcessID, const platform::EventRef& event) { narrator.delivered(event); });
        SPTranscriptHooks hooks(
            [&narrator](const std::string& kind, const std::string& text) { narrator.line(kind, text); },
            [&narrator](const std::string& clickName) { narrator.willPost(clickName); });
        SPStartupJournal::clear();
        SPStartupJournal::setListener([&narrator](const SPStartupJournal::Entry& entry) {
            narrator.line(SPJournalLine::kind(entry.step), SPJournalLine::text(entry.step));
        });
        session->setServerLostHandler([&narrator] {
            narrator.line("desktop", "the X server went away");
            if (platform::Application* application = platform::Application::shared()) application->terminate();
        });
        try {
            status = SPApplicationMain();
        } catch (const std::exception& e) {
            err << "stillpress: " << e.what() << "\n";
        }
        SPStartupJournal::setListener({});
        // What outlives the application's run ends now, while the desktop is still whole.
        platform::SessionState::end();
        session->sounds().setListener({});  // the narrator goes first
    }
    return status;
}
