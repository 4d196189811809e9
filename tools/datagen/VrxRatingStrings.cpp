// The rating prompt's string table, written as text.

#include "VrxLibFiles.h"

namespace datagen {

std::string makeVrxRatingStrings() {
    return "{\n"
           "  \"days_until_prompt\": {\"en\": 3},\n"
           "  \"uses_until_prompt\": {\"en\": 5},\n"
           "  \"significant_events_until_prompt\": {\"en\": 2},\n"
           "  \"app_name\": {\"en\": \"Orvalune HD\"},\n"
           "  \"alert_title\": {\"en\": \"Enjoying %@?\"},\n"
           "  \"alert_text\": {\"en\": \"A few words about %@ on its store page help other players find the game. "
           "Would you write a short review?\"},\n"
           "  \"alert_text_short\": {\"en\": \"Would you review %@?\"},\n"
           "  \"button_title_rate\": {\"en\": \"Write a review\"},\n"
           "  \"button_title_later\": {\"en\": \"Not now\"},\n"
           "  \"button_title_cancel\": {\"en\": \"Never ask again\"},\n"
           "  \"apple_store_id\": {\"en\": \"orvalune-hd\"},\n"
           "  \"review_url\": {\"en\": \"https://store.quillmoorgames.example/APP_ID/review\"},\n"
           "  \"review_url_ipad\": {\"en\": \"https://store.quillmoorgames.example/APP_ID/review?device=tablet\"}\n"
           "}\n";
}

} // namespace datagen
