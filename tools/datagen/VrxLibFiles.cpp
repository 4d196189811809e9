// The publisher library's bundle files, written as text.

#include "VrxLibFiles.h"

namespace datagen {

std::string makeVrxDefaultSettings() {
    return "{\n"
           "  \"ads_deactivated\": 0,\n"
           "  \"updater_active\": 1,\n"
           "  \"dashboard_active\": 0,\n"
           "  \"dashboard_show_after_this_many_runs\": 0,\n"
           "  \"dashboard_skinned\": 0,\n"
           "  \"vrxsplash_orientation\": \"landscape\",\n"
           "  \"vrx_services_endpoint\": \"\",\n"
           "  \"vrx_affiliate_click_host\": \"\",\n"
           "  \"vrx_analytics_key\": \"DUMMYANALYTICSKEY000\",\n"
           "  \"vrx_send_install_id\": 0\n"
           "}\n";
}

std::string makeVrxDefaultUserProfile() {
    return "{\n"
           "  \"name\": \"\",\n"
           "  \"levels_completed\": 0,\n"
           "  \"best_score\": 0,\n"
           "  \"options\": {\"music\": 1, \"sounds\": 1}\n"
           "}\n";
}

std::string makeVrxSplashStrings() {
    return "{\n"
           "  \"text_unabletosend\": {\"en\": \"Unable to send mail\"},\n"
           "  \"text_notconfigured\": {\"en\": \"No mail program is set up on this computer.\"}\n"
           "}\n";
}

std::vector<OutputFile> makeVrxLibFiles() {
    return {textFile("vrxads_default_settings.json", makeVrxDefaultSettings()),
            textFile("vrxrating.vrxstrings", makeVrxRatingStrings()),
            textFile("vrxsplash.vrxstrings", makeVrxSplashStrings()),
            textFile("default_userprofile.json", makeVrxDefaultUserProfile())};
}

} // namespace datagen
