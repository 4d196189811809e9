// The common sets of the CJK font pages. The Korean set is the Hangul of everyday words and of
// the game's own terms; the Chinese set the most frequent characters of written Chinese in
// order of frequency, then the game's own terms.

#include "CjkCharset.h"

#include "FontFace.h"

#include <iconv.h>

#include <cstdio>
#include <set>

namespace datagen {
namespace {

// Ideographic space and the CJK brackets, marks and fullwidth punctuation all three share.
void addPunctuation(std::set<uint32_t> &codes) {
    // The ranges leave gaps on purpose for callers to know: 0x3005, the kanji iteration mark, is
    // not included here and is added by the Japanese case of cjkCommonSet.
    for (uint32_t c = 0x3000; c <= 0x3003; c++) codes.insert(c);
    for (uint32_t c = 0x3008; c <= 0x3011; c++) codes.insert(c);
    for (uint32_t c = 0x3014; c <= 0x301C; c++) codes.insert(c);
    // The fullwidth forms from 0xFF01 to 0xFF5E follow the order of ASCII 0x21 to 0x7E. These four
    // ranges take the signs and step over the digits and both cases of the letters.
    for (uint32_t c = 0xFF01; c <= 0xFF0F; c++) codes.insert(c);
    for (uint32_t c = 0xFF1A; c <= 0xFF20; c++) codes.insert(c);
    for (uint32_t c = 0xFF3B; c <= 0xFF40; c++) codes.insert(c);
    for (uint32_t c = 0xFF5B; c <= 0xFF5E; c++) codes.insert(c);
}

// Characters that belong on the Latin page are dropped, and the set absorbs repeats, so the word
// lists may overlap freely.
void addText(std::set<uint32_t> &codes, const char *utf8) {
    for (uint32_t c : decodeUtf8(utf8))
        if (isCjkCharacter(c)) codes.insert(c);
}

// The adjacent literals join into one string. Word boundaries and order have no effect, because
// addText takes the text one character at a time.
const char *const kKoreanWords =
    "이다는에의하고가을지기서사대로리자어한도수인시나여으게아국부정일상있전들우해라적"
    "주장제보것면동소성원구과스만내위문를니요화세경습연신중없그학마계비때었실생무공각"
    "행관용물미산발체분거개회방간당터조통업단진명까안교말드금유되반선러재오저데식치음"
    "와야받영차심결현점년월날두번더모르께속양놓히추잘알함않았던건같또및할될된했합입죠"
    "네군며큼처럼부까테써려면서기를께서요죠"
    "게임설정음악효과소리전체화면창모드도움말계속종료시작레벨점수최고일시정지메뉴다시"
    "하기플레이어이름확인취소구슬색깔발사보너스업적상점코인동전월드세계지도이야기불러"
    "오는로딩업그레이드구매판매가격난이도튜토리얼기록저장삭제흔들기교환손가락번째탭등"
    "급연쇄폭발시간남은클리어실패승리축하잠금해제순위경로궤도사슬폭탄번개감속후진조준"
    "선택새이어뒤로다음이전닫기열기켜기끄기볼륨크게작게빠르게느리게예아니오좋아요네트"
    "워크연결없습니다잠시후시도하세요메일계정기기사용적용재시작실행반영됩니다기계던지"
    "기맞추기세개이상같은터뜨리기출구도달전에모두없애세요"
    "나라사람우리그리고하지만그래서때문에오늘내일어제지금여기거기저기무엇누구어디언제"
    "어떻게왜얼마많이조금정말아주너무항상가끔벌써아직곧함께혼자다른새로운좋은나쁜큰작"
    "은높은낮은긴짧은빠른느린쉬운어려운재미있는즐거운행복한슬픈화난무서운"
    "하늘바다산강나무꽃불물바람돌흙빛어둠별달해구름비눈밤낮아침저녁봄여름가을겨울동쪽"
    "서쪽남쪽북쪽왼쪽오른쪽위아래앞뒤안밖가운데옆"
    "하나둘셋넷다섯여섯일곱여덟아홉열백천만억첫째둘째셋째마지막처음끝"
    "빨강파랑노랑초록보라주황검정하양회색분홍금은청동"
    "했다한다하는하며하면하고하여해서해도해야했던할까할게할래할수있다없다이다였다였던"
    "입니까습니까합니까세요십시오주세요보세요하세요마세요겠습니다겠어요었어요았어요예"
    "요이에요"
    "것이것을것은것도수가수를수도때가때를때는곳에곳이곳을분이분을님이님을들이들을들은"
    "였습니다었습니다았습니다드립니다받습니다갑니다옵니다봅니다줍니다삽니다압니다웁니"
    "다"
    "왕국마을도시성탑섬숲사막동굴폐허신전광산공장항구다리길문벽지붕창문방집학교병원시"
    "장가게"
    "발견모험여행탐험전설비밀보물열쇠지도나침반배비행선기구열기구항해선장조종사기술자"
    "발명가과학자마법사"
    "놀라운굉장한완벽한훌륭한대단한멋진최선최악최초최후새기록달성획득도전성공완료진행"
    "중단"
    "초분시간일주월년회차판단계라운드목숨생명체력에너지힘속도거리높이넓이무게크기"
    "평균합계총점보상점수판결과통계정보도움안내설명규칙방법조작키보드마우스터치화살표"
    "클릭누르기끌기놓기밀기당기기돌리기회전이동멈춤재생일시정지다시하기건너뛰기"
    "광고구독소식지뉴스레터친구에게알리기평가하기지원문의개인정보약관이용"
    "경고오류알림메시지파일찾을손상다시설치해주십시오메모리부족다른응용프로그램닫고"
    "생각사랑마음얼굴눈물웃음목소리이야기노래그림사진편지책신문잡지영화음식밥빵고기과"
    "일채소우유커피차술"
    "아버지어머니형누나오빠언니동생아들딸할아버지할머니가족친척이웃선생님학생의사군인"
    "경찰왕비공주왕자"
    "먹다마시다자다일어나다걷다뛰다앉다서다보다듣다읽다쓰다말하다묻다대답하다배우다가"
    "르치다만들다부수다"
    "싸움평화전쟁승부경기시합대회선수팀편상대적군아군동료적수"
    "었고었지었는데겠다겠고겠지렵니다랍니다답니다냅니다텐데걸요군요네요데요래요";

// The frequency order does not survive into the result, which cjkCommonSet returns in code point
// order.
const char *const kChineseCommon =
    "的一是不了在人有我他这个们中来上大为和国地到以说时要就出会可也你对生能而子那得于"
    "着下自之年过发后作里用道行所然家种事成方多经么去法学如都同现当没动面起看定天分还"
    "进好小部其些主样理心她本前开但因只从想实日军者意无力它与长把机十民第公此已工使情"
    "明性知全三又关点正业外将两高间由问很最重并物手应战向头文体政美相见被利什二等产或"
    "新己制身果加西斯月话合回特代内信表化老给世位次度门任常先海通教儿原东声提立及比员"
    "解水名真论处走义各入几口认条平系气题活尔更别打女变四神总何电数安少报才结反受目太"
    "量再感建务做接必场件计管期市直德资命山金指克许统区保至队形社便空决治展马科司五基"
    "眼书非则听白却界达光放强即像难且权思王象完设式色路记南品住告类求据程北边死张该交"
    "规万取拉格望觉术领共确传师观清今切院让识候带导争运笑飞风步改收根干造言联持组每济"
    "车亲极林服快办议往元英士证近失转夫令准布始怎呢存未远叫台单影具罗字爱击流备兵连调"
    "深商算质团集百需价花党华城石级整府离况亚请技际约示复病息究线似官火断精满支视消越"
    "器容照须九增研写称企八功吗包片史委乎查轻易早曾除农找装广显吧阿李标谈吃图念六引历"
    "首医局突专费号尽另周较注语仅考落青随选列武红响虽推势参希古众构房半节土投某案黑维"
    "革划敌致陈律足态护七兴派孩验责营星够章音跟志底站严巴例防族供效续施留讲型料终答紧"
    "黄绝奇察母京段依批群项故按河米围江织害斗双境客纪采举杀攻父苏密低朝友诉止细愿千值"
    "仍男钱破网热助倒育属坐帝限船脸职速刻乐否刚威毛状率甚独球般普怕弹校苦创假久错承印"
    "晚兰试股拿脑预谁益阳若哪微尼继送急血惊伤素药适波夜省初喜卫源食险待述陆习置居劳财"
    "环排福纳欢雷警获模充负云停木游龙树疑层冷洲冲射略范竟句室异激汉村哈策演简卡罪判担"
    "州静退既衣您宗积余痛检差富灵协角占配征修皮挥胜降阶审沉坚善妈刘读啊超免压银买皇养"
    "伊怀执副乱抗犯追帮宣佛岁航优怪香著田铁控税左右份穿艺背阵草脚概恶块顿敢守酒岛托央";

const char *const kChineseGameWords =
    "游戏设置音乐音效全屏窗口帮助继续退出开始关卡分数暂停菜单重新玩家名字确定取消彩球颜色发射"
    "奖励成就商店金币世界地图故事读取载入升级购买出售价格难度教程最高记录保存删除摇晃交换手指"
    "屏幕等级得分连击爆炸时间剩余通关失败胜利恭喜解锁排行榜路径轨道链条炸弹闪电减速倒退瞄准"
    "新游戏返回下一个上一个关闭打开声音网络连接稍后再试邮件账户设备无法使用下次启动生效"
    "机器发明家飞艇气球地雷圆环硬币小游戏报纸头条请重新安装文件损坏内存不足其他应用程序";

} // namespace

// The default branch stands for simplified Chinese here and in the three functions below, so a
// language added to the enum without its own cases would silently get the Chinese names and face.
const char *cjkTableSuffix(CjkLanguage language) {
    switch (language) {
    case CjkLanguage::Japanese: return "Jp";
    case CjkLanguage::Korean: return "Kr";
    default: return "CnSimp";
    }
}

const char *cjkPageSuffix(CjkLanguage language) {
    switch (language) {
    case CjkLanguage::Japanese: return "jp";
    case CjkLanguage::Korean: return "kr";
    default: return "cnsimp";
    }
}

const char *cjkLanguageFile(CjkLanguage language) {
    switch (language) {
    case CjkLanguage::Japanese: return "japanese.lng";
    case CjkLanguage::Korean: return "korean.lng";
    default: return "chinesesi.lng";
    }
}

// The index picks a face inside the collection file and must match the order of faces there. It
// matters even for shared code points, since the languages draw many ideographs differently.
int cjkFaceIndex(CjkLanguage language) {
    switch (language) {
    case CjkLanguage::Japanese: return 0;
    case CjkLanguage::Korean: return 1;
    default: return 2;
    }
}

// Walks the 32 rows of 94 cells and converts one cell at a time, so the list follows the order of
// the standard, not of the code points. cjkFontCharset puts it into a set, which sorts it.
std::vector<uint32_t> jisFirstLevelKanji() {
    std::vector<uint32_t> codes;
    // Naming the byte order keeps the converter from writing a byte order mark first, so a
    // character fills exactly four bytes.
    iconv_t converter = iconv_open("UTF-32LE", "EUC-JP");
    // iconv_open signals failure with -1, not null. The empty list lets the small Japanese font
    // still be built from its other characters.
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        std::fprintf(stderr, "datagen: no EUC-JP converter; the Japanese names' kanji are left out\n");
        return codes;
    }
    // A character of row r and cell c is the two bytes 0xA0 + r, 0xA0 + c; the cells the level
    // leaves empty (at the end of row 47) do not convert.
    for (int row = 16; row <= 47; row++)
        for (int cell = 1; cell <= 94; cell++) {
            // Row 16, cell 1 becomes the bytes 0xB0 0xA1, which convert to U+4E9C.
            char in[2] = {char(0xA0 + row), char(0xA0 + cell)};
            unsigned char out[4] = {};
            // iconv moves these pointers and lowers the counts as it works, so they are set up
            // afresh for every cell.
            char *lpIn = in, *lpOut = reinterpret_cast<char *>(out);
            size_t nIn = sizeof(in), nOut = sizeof(out);
            // A nonzero nOut means fewer than four bytes were written, so such a cell is skipped
            // like a failed one.
            if (iconv(converter, &lpIn, &nIn, &lpOut, &nOut) == static_cast<size_t>(-1) || nOut != 0) {
                // The call with null buffers returns the converter to its initial state, so a
                // failed cell cannot affect the next.
                iconv(converter, nullptr, nullptr, nullptr, nullptr);
                continue;
            }
            // Assembling the bytes by shifts gives the same value on hosts of either byte order:
            // 9C 4E 00 00 becomes 0x4E9C.
            codes.push_back(uint32_t(out[0]) | uint32_t(out[1]) << 8 | uint32_t(out[2]) << 16 | uint32_t(out[3]) << 24);
        }
    iconv_close(converter);
    return codes;
}

// The byte order mark and the replacement character lie above kCjkFirst and need excluding by
// name. There is no upper limit, so characters beyond the 16-bit range, such as U+1F600, count as
// CJK too. latinCharset stops at the same constant, and the two must stay in step or a character
// could be left off both pages.
bool isCjkCharacter(uint32_t code) { return code >= kCjkFirst && code != 0xFEFF && code != 0xFFFD; }

std::vector<uint32_t> cjkCommonSet(CjkLanguage language) {
    std::set<uint32_t> codes;
    addPunctuation(codes);
    switch (language) {
    // No kanji are added here; cjkFontCharset brings them in from the language file and, for the
    // small font, from jisFirstLevelKanji.
    case CjkLanguage::Japanese:
        for (uint32_t c = 0x3041; c <= 0x3096; c++) codes.insert(c); // hiragana
        // Starting at 0x309B skips the combining forms of the sound marks at 0x3099 and 0x309A.
        for (uint32_t c = 0x309B; c <= 0x309E; c++) codes.insert(c); // sound marks, iteration marks
        for (uint32_t c = 0x30A1; c <= 0x30FE; c++) codes.insert(c); // katakana, middle dot, long vowel
        codes.insert(0x3005);                                        // kanji iteration mark
        break;
    case CjkLanguage::Korean:
        // The range ends before 0x3164, the Hangul filler, which has no visible shape.
        for (uint32_t c = 0x3131; c <= 0x3163; c++) codes.insert(c); // the letters (jamo) alone
        addText(codes, kKoreanWords);
        break;
    case CjkLanguage::ChineseSimplified:
        addText(codes, kChineseCommon);
        addText(codes, kChineseGameWords);
        break;
    }
    return {codes.begin(), codes.end()};
}

} // namespace datagen
