// The publisher library's bundle files, written as text.

#include "VrxLibFiles.h"

#include "VrxSplashFiles.h"

namespace datagen {

// The whole object is one string joined from adjacent literals, and nothing parses it here, so a
// slip shows only when the file is read. Each line carries its own comma and line break, and the
// last member, "vrx_send_install_id", must stay without a comma. A setting added below it has to
// give it one.
std::string makeVrxDefaultSettings() {
    // On and off are written as the numbers 1 and 0, not as true and false, while the orientation,
    // the endpoint, the host and the key are strings. Keep a value's kind when changing it.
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

// Counts start at zero, and the two sound options start switched on. "options" is an object inside
// the profile, so a new option goes within its braces, while a new member of the profile itself
// needs a comma after them.
std::string makeVrxDefaultUserProfile() {
    return "{\n"
           "  \"name\": \"\",\n"
           "  \"levels_completed\": 0,\n"
           "  \"best_score\": 0,\n"
           "  \"options\": {\"music\": 1, \"sounds\": 1}\n"
           "}\n";
}

// The raw literal ends only at the closing parenthesis followed by json and a quote, so quotes and
// apostrophes need no escaping. A backslash and n stay two characters in the file and become a
// line break when the JSON is decoded, unlike in makeVrxDefaultSettings, where they are real line
// breaks. The mail texts hold %@ twice, once in the sentence and once after the blank lines. The
// mark carries no number, so a translation must keep both in that order. The two addresses have
// only an "en" value.
std::string makeVrxSplashStrings() {
    // The alert and the mails in every language the game ships; the addresses are the same for all.
    return R"json({
  "text_unabletosend": {"en": "Unable to send mail", "fr": "Impossible d'envoyer le courriel",
    "de": "E-Mail kann nicht gesendet werden", "it": "Impossibile inviare l'e-mail",
    "es": "No se puede enviar el correo", "sv": "Det går inte att skicka e-post",
    "nl": "Kan de e-mail niet verzenden", "ja": "メールを送信できません"},
  "text_notconfigured": {"en": "No mail program is set up on this computer.",
    "fr": "Aucun programme de courriel n'est configuré sur cet ordinateur.",
    "de": "Auf diesem Computer ist kein E-Mail-Programm eingerichtet.",
    "it": "Su questo computer non è configurato alcun programma di posta.",
    "es": "No hay ningún programa de correo configurado en este ordenador.",
    "sv": "Inget e-postprogram är inställt på den här datorn.",
    "nl": "Er is op deze computer geen e-mailprogramma ingesteld.",
    "ja": "このパソコンにはメールソフトが設定されていません。"},
  "newsletter_emailtitle": {"en": "Sign me up for the Quillmoor newsletter",
    "fr": "Inscrivez-moi à la lettre d'information de Quillmoor",
    "de": "Bitte nehmt mich in den Quillmoor-Newsletter auf",
    "it": "Iscrivetemi alla newsletter di Quillmoor",
    "es": "Suscribidme al boletín de Quillmoor",
    "sv": "Anmäl mig till Quillmoors nyhetsbrev",
    "nl": "Meld me aan voor de nieuwsbrief van Quillmoor",
    "ja": "Quillmoorのニュースレターに登録します"},
  "newsletter_emailaddress": {"en": "newsletter@quillmoorgames.example"},
  "newsletter_emailtext": {"en": "Please send me news of %@ and of Quillmoor's other games.\n\n%@",
    "fr": "Envoyez-moi des nouvelles du jeu %@ et des autres jeux de Quillmoor.\n\n%@",
    "de": "Schickt mir bitte Neuigkeiten zu %@ und zu den anderen Spielen von Quillmoor.\n\n%@",
    "it": "Inviatemi notizie su %@ e sugli altri giochi di Quillmoor.\n\n%@",
    "es": "Enviadme noticias de %@ y de los demás juegos de Quillmoor.\n\n%@",
    "sv": "Skicka mig nyheter om %@ och om Quillmoors andra spel.\n\n%@",
    "nl": "Stuur me nieuws over %@ en over de andere spellen van Quillmoor.\n\n%@",
    "ja": "%@とQuillmoorのほかのゲームのお知らせを送ってください。\n\n%@"},
  "feedback_emailtitle": {"en": "Feedback", "fr": "Vos remarques", "de": "Rückmeldung", "it": "Commenti",
    "es": "Comentarios", "sv": "Synpunkter", "nl": "Feedback", "ja": "ご意見"},
  "feedback_emailaddress": {"en": "feedback@quillmoorgames.example"},
  "feedback_emailtext": {"en": "A few words about %@:\n\n\n%@",
    "fr": "Quelques mots sur %@ :\n\n\n%@",
    "de": "Ein paar Worte zu %@:\n\n\n%@",
    "it": "Qualche parola su %@:\n\n\n%@",
    "es": "Unas palabras sobre %@:\n\n\n%@",
    "sv": "Några ord om %@:\n\n\n%@",
    "nl": "Een paar woorden over %@:\n\n\n%@",
    "ja": "%@について一言:\n\n\n%@"},
  "nag_newsletter": {"en": "Hello, I am Brimmel! Join our newsletter and hear first of new games.",
    "fr": "Bonjour, je suis Brimmel ! Abonnez-vous à notre lettre et découvrez nos nouveaux jeux en premier.",
    "de": "Hallo, ich bin Brimmel! Abonniere unseren Newsletter und erfahre als Erster von neuen Spielen.",
    "it": "Ciao, sono Brimmel! Iscriviti alla newsletter e scopri per primo i nuovi giochi.",
    "es": "¡Hola, soy Brimmel! Suscríbete al boletín y entérate antes que nadie de los juegos nuevos.",
    "sv": "Hej, jag är Brimmel! Prenumerera på vårt nyhetsbrev och få höra om nya spel först.",
    "nl": "Hallo, ik ben Brimmel! Abonneer je op onze nieuwsbrief en hoor als eerste over nieuwe spellen.",
    "ja": "こんにちは、ブリンメルです!ニュースレターに登録して、新しいゲームの情報をいち早く受け取ろう。"},
  "nag_upgrade": {"en": "Thanks for joining! A new version of the game is waiting for you.",
    "fr": "Merci de votre inscription ! Une nouvelle version du jeu vous attend.",
    "de": "Danke fürs Mitmachen! Eine neue Version des Spiels wartet auf dich.",
    "it": "Grazie dell'iscrizione! Ti aspetta una nuova versione del gioco.",
    "es": "¡Gracias por suscribirte! Te espera una nueva versión del juego.",
    "sv": "Tack för att du är med! En ny version av spelet väntar på dig.",
    "nl": "Bedankt voor je aanmelding! Er staat een nieuwe versie van het spel voor je klaar.",
    "ja": "ご登録ありがとうございます!新しいバージョンのゲームが待っています。"}
}
)json";
}

// The rating and the game-specific tables come from makers in other source files, and the
// remaining three from this one. The names have no folder part, so the files lie at the top of the
// bundle folder, and none starts with "data/", the prefix by which main splits off the files to be
// packed.
std::vector<OutputFile> makeVrxLibFiles() {
    // makeSplashResourcesZip calls makeVrxSplashStrings too, under the same file name, so a
    // changed text reaches the loose file and the copy in the zip together. Changing it in one
    // place only would let the two drift apart.
    return {textFile("vrxads_default_settings.json", makeVrxDefaultSettings()),
            textFile("vrxrating.vrxstrings", makeVrxRatingStrings()),
            textFile("vrxsplash.vrxstrings", makeVrxSplashStrings()),
            textFile("vrxsplash_gamespecific.vrxstrings", makeVrxSplashGameStrings()),
            textFile("default_userprofile.json", makeVrxDefaultUserProfile())};
}

} // namespace datagen
