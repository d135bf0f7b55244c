#include "apps/TableTool.h"

#include "core/localization/TableCheck.h"

namespace ZoneControl::App {

using Orvel::Core::LocalizationSystem::TableCheck;

int RunCheckTables(const std::string& dir, std::ostream& out, std::ostream& err) {
    return TableCheck::RunCheckCommand(dir, out, err);
}

int RunDumpTables(const std::string& dir, std::ostream& out, std::ostream& err) {
    return TableCheck::RunDumpCommand(dir, out, err);
}

}  // namespace ZoneControl::App
