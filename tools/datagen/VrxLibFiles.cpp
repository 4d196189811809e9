// The publisher library's bundle files, written as text.

#include "VrxLibFiles.h"

#include "VrxSplashFiles.h"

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
           "  \"text_notconfigured\": {\"en\": \"No mail program is set up on this computer.\"},\n"
           "  \"newsletter_emailtitle\": {\"en\": \"Sign me up for the Quillmoor newsletter\"},\n"
           "  \"newsletter_emailaddress\": {\"en\": \"newsletter@quillmoorgames.example\"},\n"
           "  \"newsletter_emailtext\": {\"en\": \"Please send me news of %@ and of Quillmoor's other games.\\n\\n%@\"},\n"
           "  \"feedback_emailtitle\": {\"en\": \"Feedback\"},\n"
           "  \"feedback_emailaddress\": {\"en\": \"feedback@quillmoorgames.example\"},\n"
           "  \"feedback_emailtext\": {\"en\": \"A few words about %@:\\n\\n\\n%@\"},\n"
           "  \"nag_newsletter\": {\"en\": \"Hello, I am Brimmel! Join our newsletter and hear first of new games.\"},\n"
           "  \"nag_upgrade\": {\"en\": \"Thanks for joining! A new version of the game is waiting for you.\"}\n"
           "}\n";
}

std::vector<OutputFile> makeVrxLibFiles() {
    return {textFile("vrxads_default_settings.json", makeVrxDefaultSettings()),
            textFile("vrxrating.vrxstrings", makeVrxRatingStrings()),
            textFile("vrxsplash.vrxstrings", makeVrxSplashStrings()),
            textFile("vrxsplash_gamespecific.vrxstrings", makeVrxSplashGameStrings()),
            textFile("default_userprofile.json", makeVrxDefaultUserProfile())};
}

} // namespace datagen
