#pragma once
// The logger: prefixes each message with the optional date and time stamps and the level name,
// and writes it to the engine console at the level's severity. The clock is read once per line.

#include <functional>
#include <string>

#include <glm/vec4.hpp>

#include "framework/core/ILoggerService.h"
#include "framework/core/LocalDateTime.h"
#include "framework/core/LogType.h"
#include "framework/core/LoggerSettings.h"
#include "framework/core/ServiceBase.h"

namespace norix {

class LoggerService final : public ServiceBase, public ILoggerService {
public:
    using Clock = std::function<LocalDateTime()>;

    // Loads "Norix/LoggerSettings"; reads the system's local clock.
    LoggerService();
    explicit LoggerService(Clock clock);
    // Settings given rather than loaded; the caller keeps them alive.
    LoggerService(const LoggerSettings& settings, Clock clock);

    void Info(const LogText& msg) override;
    void Verbose(const LogText& msg) override;
    void Debug(const LogText& msg) override;
    void Warning(const LogText& msg) override;
    void Error(const LogText& msg) override;
    void Critical(const LogText& msg) override;

    static LocalDateTime SystemLocalNow();

private:
    void WriteLog(LogType logType, const glm::vec4& colour, const LogText& msg);

    const std::string _sourceSettings = "Norix/LoggerSettings";
    const LoggerSettings* _settings;
    Clock _clock;
};

}  // namespace norix
