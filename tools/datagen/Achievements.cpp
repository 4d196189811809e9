// The eight achievements' titles and texts in the shipped languages, in each language's terms
// (the glossary of LanguageGlossary.cpp holds them to the game's own words).

#include "Achievements.h"

namespace datagen {

const std::vector<AchievementLanguage> &achievementLanguages() {
    static const std::vector<AchievementLanguage> kLanguages = {
        {"en", "english", {
            {"Level Cleared", "Complete a level.", "You completed a level."},
            {"Balloon Popper", "Complete a balloon minigame.", "You completed a balloon minigame."},
            {"Special Delivery", "Explode a special ball.", "You exploded a special ball."},
            {"One Wave Wonder", "Clear a level before a second wave rolls in.",
             "You cleared a level before a second wave rolled in."},
            {"Combo Artist", "Reach a combo of 20.", "You reached a combo of 20."},
            {"Chain Reaction", "Reach a chain of 6.", "You reached a chain of 6."},
            {"Deep Explorer", "Reach level 34.", "You reached level 34."},
            {"Orvalune Master", "Finish all 111 levels.", "You finished every level of Orvalune HD."},
        }},
        {"fr", "french", {
            {"Niveau terminé", "Terminez un niveau.", "Vous avez terminé un niveau."},
            {"Crève-ballons", "Terminez une fête des ballons.", "Vous avez terminé une fête des ballons."},
            {"Livraison spéciale", "Faites exploser une boule spéciale.", "Vous avez fait exploser une boule spéciale."},
            {"Une seule vague", "Videz un niveau avant l'arrivée d'une deuxième vague.",
             "Vous avez vidé un niveau avant l'arrivée d'une deuxième vague."},
            {"Roi du combo", "Atteignez un combo de 20.", "Vous avez atteint un combo de 20."},
            {"Réaction en chaîne", "Atteignez une chaîne de 6.", "Vous avez atteint une chaîne de 6."},
            {"Grand explorateur", "Atteignez le niveau 34.", "Vous avez atteint le niveau 34."},
            {"Maître d'Orvalune", "Terminez les 111 niveaux.", "Vous avez terminé tous les niveaux d'Orvalune HD."},
        }},
        {"de", "german", {
            {"Level geschafft", "Schließe ein Level ab.", "Du hast ein Level abgeschlossen."},
            {"Ballonknaller", "Schließe ein Ballonfest ab.", "Du hast ein Ballonfest abgeschlossen."},
            {"Sonderlieferung", "Lass eine Spezialkugel explodieren.", "Du hast eine Spezialkugel explodieren lassen."},
            {"Ein-Wellen-Wunder", "Räume ein Level, bevor eine zweite Welle anrollt.",
             "Du hast ein Level geräumt, bevor eine zweite Welle anrollte."},
            {"Kombo-Künstler", "Erreiche eine Kombo von 20.", "Du hast eine Kombo von 20 erreicht."},
            {"Kettenreaktion", "Erreiche eine Kette von 6.", "Du hast eine Kette von 6 erreicht."},
            {"Tiefenforscher", "Erreiche Level 34.", "Du hast Level 34 erreicht."},
            {"Meister von Orvalune", "Schließe alle 111 Level ab.", "Du hast jedes Level von Orvalune HD abgeschlossen."},
        }},
        {"it", "italian", {
            {"Livello superato", "Completa un livello.", "Hai completato un livello."},
            {"Scoppiapalloncini", "Completa una festa dei palloncini.", "Hai completato una festa dei palloncini."},
            {"Consegna speciale", "Fai esplodere una biglia speciale.", "Hai fatto esplodere una biglia speciale."},
            {"Un'ondata sola", "Libera un livello prima che arrivi una seconda ondata.",
             "Hai liberato un livello prima che arrivasse una seconda ondata."},
            {"Artista delle combo", "Raggiungi una combo di 20.", "Hai raggiunto una combo di 20."},
            {"Reazione a catena", "Raggiungi una catena di 6.", "Hai raggiunto una catena di 6."},
            {"Grande esploratore", "Raggiungi il livello 34.", "Hai raggiunto il livello 34."},
            {"Maestro di Orvalune", "Completa tutti i 111 livelli.", "Hai completato tutti i livelli di Orvalune HD."},
        }},
        {"es", "spanish", {
            {"Nivel superado", "Completa un nivel.", "Has completado un nivel."},
            {"Revientaglobos", "Completa una fiesta de los globos.", "Has completado una fiesta de los globos."},
            {"Entrega especial", "Haz explotar una bola especial.", "Has hecho explotar una bola especial."},
            {"Una sola oleada", "Limpia un nivel antes de que llegue una segunda oleada.",
             "Has limpiado un nivel antes de que llegara una segunda oleada."},
            {"Artista del combo", "Consigue un combo de 20.", "Has conseguido un combo de 20."},
            {"Reacción en cadena", "Consigue una cadena de 6.", "Has conseguido una cadena de 6."},
            {"Gran explorador", "Llega al nivel 34.", "Has llegado al nivel 34."},
            {"Maestro de Orvalune", "Completa los 111 niveles.", "Has completado todos los niveles de Orvalune HD."},
        }},
        {"sv", "swedish", {
            {"Nivån klar", "Klara en nivå.", "Du klarade en nivå."},
            {"Ballongsmällare", "Klara en ballongfestival.", "Du klarade en ballongfestival."},
            {"Specialleverans", "Spräng en specialkula.", "Du sprängde en specialkula."},
            {"En våg räcker", "Rensa en nivå innan en andra våg rullar in.",
             "Du rensade en nivå innan en andra våg rullade in."},
            {"Kombokonstnär", "Nå en kombo på 20.", "Du nådde en kombo på 20."},
            {"Kedjereaktion", "Nå en kedja på 6.", "Du nådde en kedja på 6."},
            {"Upptäcktsresande", "Nå nivå 34.", "Du nådde nivå 34."},
            {"Orvalunes mästare", "Klara alla 111 nivåer.", "Du klarade alla nivåer i Orvalune HD."},
        }},
        {"nl", "dutch", {
            {"Level gehaald", "Haal een level.", "Je hebt een level gehaald."},
            {"Ballonnenknaller", "Speel een ballonnenfeest uit.", "Je hebt een ballonnenfeest uitgespeeld."},
            {"Speciale levering", "Laat een speciale bal ontploffen.", "Je hebt een speciale bal laten ontploffen."},
            {"Eén golf genoeg", "Maak een level leeg voordat een tweede golf binnenrolt.",
             "Je hebt een level leeggemaakt voordat een tweede golf binnenrolde."},
            {"Comboartiest", "Haal een combo van 20.", "Je hebt een combo van 20 gehaald."},
            {"Kettingreactie", "Haal een ketting van 6.", "Je hebt een ketting van 6 gehaald."},
            {"Ontdekkingsreiziger", "Bereik level 34.", "Je hebt level 34 bereikt."},
            {"Meester van Orvalune", "Speel alle 111 levels uit.", "Je hebt alle levels van Orvalune HD uitgespeeld."},
        }},
        {"ja", "japanese", {
            {"ステージクリア", "ステージを1つクリアする。", "ステージを1つクリアした。"},
            {"風船割り名人", "風船祭りを1回終える。", "風船祭りを1回終えた。"},
            {"スペシャルデリバリー", "スペシャル玉をはじけさせる。", "スペシャル玉をはじけさせた。"},
            {"ワンウェーブミラクル", "2つ目のウェーブが出る前にステージをクリアする。",
             "2つ目のウェーブが出る前にステージをクリアした。"},
            {"コンボ名人", "20コンボを出す。", "20コンボを出した。"},
            {"チェーンリアクション", "6チェーンを出す。", "6チェーンを出した。"},
            {"奥地の冒険", "ステージ34にたどり着く。", "ステージ34にたどり着いた。"},
            {"Orvaluneマスター", "111ステージすべてをクリアする。", "Orvalune HDの全ステージをクリアした。"},
        }},
    };
    return kLanguages;
}

std::string makeAchievementsTxt(const AchievementLanguage &language) {
    std::string out;
    for (int i = 0; i < kAchievementCount; i++) {
        const AchievementText &a = language.texts[i];
        out += "OrvaluneHDFull_achievement_0" + std::to_string(i + 1) + "\t" + a.title + "\t" + a.locked + "\t" +
               a.achieved + "\n";
    }
    return out;
}

std::vector<OutputFile> makeAchievementFiles() {
    std::vector<OutputFile> out;
    for (const AchievementLanguage &language : achievementLanguages()) {
        const std::string code = language.code;
        out.push_back(textFile(code == "en" ? "achievements.txt" : code + ".lproj/achievements.txt",
                               makeAchievementsTxt(language)));
    }
    return out;
}

} // namespace datagen
