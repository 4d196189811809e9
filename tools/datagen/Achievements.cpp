// The eight achievements' titles and texts in the shipped languages, in each language's terms
// (the glossary of LanguageGlossary.cpp holds them to the game's own words).

#include "Achievements.h"

namespace datagen {

// Keeps the achievement wording for eight languages in one table and turns it into tab-separated
// text files for the app bundle. makeAchievementFiles walks the table, asks makeAchievementsTxt
// for the text of each language and picks the path from the language code. An achievement has no
// key of its own in the table: its place in the list becomes the number in its identifier. The
// eight rows must therefore stand in the same order in every language, or a player would read one
// achievement's words under another's identifier.
const std::vector<AchievementLanguage> &achievementLanguages() {
    // Built once, on the first call, and kept until the program ends. The row array has a fixed
    // size of eight: a ninth row does not compile, but a forgotten one does, and leaves null
    // pointers that makeAchievementsTxt must not be given. The goals 20, 5, 34 and 111 are written
    // out in each language's sentences, so changing one of them means editing all eight blocks.
    // Keep tabs and line breaks out of the strings, since they separate the fields and records of
    // the output and nothing escapes them.
    static const std::vector<AchievementLanguage> kLanguages = {
        {"en", "english", {
            {"To the End", "Play a level to its end, won or lost.", "You played a level to its end."},
            {"Balloon Popper", "Complete a balloon minigame.", "You completed a balloon minigame."},
            {"Special Delivery", "Explode a special ball.", "You exploded a special ball."},
            {"One Wave Wonder", "Clear a level before a second wave rolls in.",
             "You cleared a level before a second wave rolled in."},
            {"Combo Artist", "Reach Combo x20 by making every shot explode balls.", "You reached Combo x20."},
            {"Chain Reaction", "Reach Chain x5 in one chain reaction.", "You reached Chain x5."},
            {"Deep Explorer", "Reach level 34.", "You reached level 34."},
            {"Orvalune Master", "Finish all 111 levels.", "You finished every level of Orvalune HD."},
        }},
        {"fr", "french", {
            {"Jusqu'au bout", "Jouez un niveau jusqu'au bout, gagné ou perdu.", "Vous avez joué un niveau jusqu'au bout."},
            {"Crève-ballons", "Terminez une fête des ballons.", "Vous avez terminé une fête des ballons."},
            {"Livraison spéciale", "Faites exploser une boule spéciale.", "Vous avez fait exploser une boule spéciale."},
            {"Une seule vague", "Videz un niveau avant l'arrivée d'une deuxième vague.",
             "Vous avez vidé un niveau avant l'arrivée d'une deuxième vague."},
            {"Roi du combo", "Atteignez Combo x20 : que chaque tir fasse exploser des boules.", "Vous avez atteint Combo x20."},
            {"Réaction en chaîne", "Atteignez Chaîne x5 en une seule réaction en chaîne.", "Vous avez atteint Chaîne x5."},
            {"Grand explorateur", "Atteignez le niveau 34.", "Vous avez atteint le niveau 34."},
            {"Maître d'Orvalune", "Terminez les 111 niveaux.", "Vous avez terminé tous les niveaux d'Orvalune HD."},
        }},
        {"de", "german", {
            {"Bis zum Ende", "Spiele ein Level bis zum Ende, ob gewonnen oder verloren.", "Du hast ein Level bis zum Ende gespielt."},
            {"Ballonknaller", "Schließe ein Ballonfest ab.", "Du hast ein Ballonfest abgeschlossen."},
            {"Sonderlieferung", "Lass eine Spezialkugel explodieren.", "Du hast eine Spezialkugel explodieren lassen."},
            {"Ein-Wellen-Wunder", "Räume ein Level, bevor eine zweite Welle anrollt.",
             "Du hast ein Level geräumt, bevor eine zweite Welle anrollte."},
            {"Kombo-Künstler", "Erreiche Kombo x20: Jeder Schuss muss Kugeln sprengen.", "Du hast Kombo x20 erreicht."},
            {"Kettenreaktion", "Erreiche Kette x5 in einer einzigen Kettenreaktion.", "Du hast Kette x5 erreicht."},
            {"Tiefenforscher", "Erreiche Level 34.", "Du hast Level 34 erreicht."},
            {"Meister von Orvalune", "Schließe alle 111 Level ab.", "Du hast jedes Level von Orvalune HD abgeschlossen."},
        }},
        {"it", "italian", {
            {"Fino alla fine", "Gioca un livello fino alla fine, vinto o perso.", "Hai giocato un livello fino alla fine."},
            {"Scoppiapalloncini", "Completa una festa dei palloncini.", "Hai completato una festa dei palloncini."},
            {"Consegna speciale", "Fai esplodere una biglia speciale.", "Hai fatto esplodere una biglia speciale."},
            {"Un'ondata sola", "Libera un livello prima che arrivi una seconda ondata.",
             "Hai liberato un livello prima che arrivasse una seconda ondata."},
            {"Artista delle combo", "Raggiungi Combo x20: ogni tiro deve far esplodere biglie.", "Hai raggiunto Combo x20."},
            {"Reazione a catena", "Raggiungi Catena x5 in una sola reazione a catena.", "Hai raggiunto Catena x5."},
            {"Grande esploratore", "Raggiungi il livello 34.", "Hai raggiunto il livello 34."},
            {"Maestro di Orvalune", "Completa tutti i 111 livelli.", "Hai completato tutti i livelli di Orvalune HD."},
        }},
        {"es", "spanish", {
            {"Hasta el final", "Juega un nivel hasta el final, ganes o pierdas.", "Has jugado un nivel hasta el final."},
            {"Revientaglobos", "Completa una fiesta de los globos.", "Has completado una fiesta de los globos."},
            {"Entrega especial", "Haz explotar una bola especial.", "Has hecho explotar una bola especial."},
            {"Una sola oleada", "Limpia un nivel antes de que llegue una segunda oleada.",
             "Has limpiado un nivel antes de que llegara una segunda oleada."},
            {"Artista del combo", "Consigue Combo x20: que cada tiro haga explotar bolas.", "Has conseguido Combo x20."},
            {"Reacción en cadena", "Consigue Cadena x5 en una sola reacción en cadena.", "Has conseguido Cadena x5."},
            {"Gran explorador", "Llega al nivel 34.", "Has llegado al nivel 34."},
            {"Maestro de Orvalune", "Completa los 111 niveles.", "Has completado todos los niveles de Orvalune HD."},
        }},
        {"sv", "swedish", {
            {"Till slutet", "Spela en nivå till slutet, vunnen eller förlorad.", "Du spelade en nivå till slutet."},
            {"Ballongsmällare", "Klara en ballongfestival.", "Du klarade en ballongfestival."},
            {"Specialleverans", "Spräng en specialkula.", "Du sprängde en specialkula."},
            {"En våg räcker", "Rensa en nivå innan en andra våg rullar in.",
             "Du rensade en nivå innan en andra våg rullade in."},
            {"Kombokonstnär", "Nå Kombo x20: låt varje skott spränga kulor.", "Du nådde Kombo x20."},
            {"Kedjereaktion", "Nå Kedja x5 i en enda kedjereaktion.", "Du nådde Kedja x5."},
            {"Upptäcktsresande", "Nå nivå 34.", "Du nådde nivå 34."},
            {"Orvalunes mästare", "Klara alla 111 nivåer.", "Du klarade alla nivåer i Orvalune HD."},
        }},
        {"nl", "dutch", {
            {"Tot het einde", "Speel een level tot het einde, gewonnen of verloren.", "Je hebt een level tot het einde gespeeld."},
            {"Ballonnenknaller", "Speel een ballonnenfeest uit.", "Je hebt een ballonnenfeest uitgespeeld."},
            {"Speciale levering", "Laat een speciale bal ontploffen.", "Je hebt een speciale bal laten ontploffen."},
            {"Eén golf genoeg", "Maak een level leeg voordat een tweede golf binnenrolt.",
             "Je hebt een level leeggemaakt voordat een tweede golf binnenrolde."},
            {"Comboartiest", "Haal Combo x20: elk schot moet ballen laten ontploffen.", "Je hebt Combo x20 gehaald."},
            {"Kettingreactie", "Haal Ketting x5 in één kettingreactie.", "Je hebt Ketting x5 gehaald."},
            {"Ontdekkingsreiziger", "Bereik level 34.", "Je hebt level 34 bereikt."},
            {"Meester van Orvalune", "Speel alle 111 levels uit.", "Je hebt alle levels van Orvalune HD uitgespeeld."},
        }},
        {"ja", "japanese", {
            {"最後まで", "勝っても負けても、ステージを最後まで遊ぶ。", "ステージを最後まで遊んだ。"},
            {"風船割り名人", "風船祭りを1回終える。", "風船祭りを1回終えた。"},
            {"スペシャルデリバリー", "スペシャル玉をはじけさせる。", "スペシャル玉をはじけさせた。"},
            {"ワンウェーブミラクル", "2つ目のウェーブが出る前にステージをクリアする。",
             "2つ目のウェーブが出る前にステージをクリアした。"},
            {"コンボ名人", "どの一発でも玉を消して、コンボ x20を出す。", "コンボ x20を出した。"},
            {"チェーンリアクション", "チェーン x5を出す。", "チェーン x5を出した。"},
            {"奥地の冒険", "ステージ34にたどり着く。", "ステージ34にたどり着いた。"},
            {"Orvaluneマスター", "111ステージすべてをクリアする。", "Orvalune HDの全ステージをクリアした。"},
        }},
    };
    // Handing out a reference is sound because the table is static. The strings are literals, so
    // the pointers in it stay valid as long as the program runs.
    return kLanguages;
}

// Builds one line for each achievement by joining the identifier and three texts with tabs. The
// first English line is OrvaluneHDFull_achievement_01, To the End, the text shown before it is
// earned and the text shown after. There is no header line, and the last line ends with a line
// break like the others.
std::string makeAchievementsTxt(const AchievementLanguage &language) {
    std::string out;
    // The bound is the same constant that sizes the texts array, so the loop cannot run past the
    // rows of a language.
    for (int i = 0; i < kAchievementCount; i++) {
        // Index i means the same achievement in each language, which is what lets the files share
        // their identifiers.
        const AchievementText &a = language.texts[i];
        // Identifiers count from 1 while the array counts from 0. The zero before the number is a
        // fixed character, not padding: i = 0 gives 01 and i = 7 gives 08, but a tenth achievement
        // would come out as 010. Adding the std::string from to_string to the literal first makes
        // the remaining plus signs join text and not add pointers.
        out += "OrvaluneHDFull_achievement_0" + std::to_string(i + 1) + "\t" + a.title + "\t" + a.locked + "\t" +
               a.achieved + "\n";
    }
    return out;
}

// Makes one file for each entry of the table, in table order, so a new language needs just a new
// block there and no change here. The paths are relative, with the English file at the top level
// and the others one folder down.
std::vector<OutputFile> makeAchievementFiles() {
    std::vector<OutputFile> out;
    for (const AchievementLanguage &language : achievementLanguages()) {
        // Copied into a std::string because the next statement compares and joins it. Comparing
        // the raw pointer with "en" would compare addresses, not letters.
        const std::string code = language.code;
        // English has no folder of its own: "en" gives achievements.txt, while "fr" gives
        // fr.lproj/achievements.txt. The code goes into the folder name unchanged, so it must be
        // spelled just as the device's language folders are.
        out.push_back(textFile(code == "en" ? "achievements.txt" : code + ".lproj/achievements.txt",
                               makeAchievementsTxt(language)));
    }
    return out;
}

} // namespace datagen
