/*
 * Gives access to the analytics component; Log has an empty body, so calling it changes nothing.
 */
#include "match/PlotoraAnalytics.h"

#include "platform/Instance.h"

namespace Plotora {

PlotoraAnalytics* PlotoraAnalytics::instance() {
    return Platform::Instance<PlotoraAnalytics>::Get();
}

void PlotoraAnalytics::Log(Action /*action*/, const std::vector<std::any>& /*objs*/) {}

}  // namespace Plotora
