// The picture, sound and music tables and the fixed splice tables, with the checks on ids.

#include "GGame.h"

// clang-format off
GGfxEntry GGame::_gfx[GResources::kGfxCount] = {
    {"font.tga", 2, false, true}, // 0
    {"font_jp_small.tga", 2, false, false}, // 1
    {"font_jp_big.tga", 2, false, false}, // 2
    {"font_kr_small.tga", 2, false, false}, // 3
    {"font_kr_big.tga", 2, false, false}, // 4
    {"font_cnsimp_small.tga", 2, false, false}, // 5
    {"font_cnsimp_big.tga", 2, false, false}, // 6
    {"channel.jpg", 2, false, true}, // 7
    {"cursor.tga", 2, false, true}, // 8
    {"loading.jpg", 2, true, true}, // 9
    {"loadingballs.tga", 2, false, true}, // 10
    {"particles.tga", 2, false, true}, // 11
    {"interface.tga", 2, false, true}, // 12
    {"menubg_device.jpg", 0, true, true}, // 13
    {"menumain.tga", 2, false, true}, // 14
    {"menuoptionsfnd.tga", 2, false, true}, // 15
    {"menuoptionscache.tga", 2, false, true}, // 16
    {"menumachine.tga", 2, false, true}, // 17
    {"menumecaanimg.tga", 1, false, true}, // 18
    {"menumecaanimd.tga", 1, false, true}, // 19
    {"logo.tga", 2, false, true}, // 20
    {"boutonlarge.tga", 2, false, true}, // 21
    {"boutonsmall.tga", 2, false, true}, // 22
    {"boutonverysmall.tga", 2, false, true}, // 23
    {"boutonveryverysmall.tga", 2, false, true}, // 24
    {"ecranbigvierge.tga", 2, true, true}, // 25
    {"ecraninsert.tga", 2, false, true}, // 26
    {"chooseplayer.jpg", 1, true, false}, // 27
    {"highscores.jpg", 1, true, true}, // 28
    {"credit.jpg", 0, true, true}, // 29
    {"helpscreen.jpg", 0, true, true}, // 30
    {"ratingbg.jpg", 1, true, true}, // 31
    {"fndmap.tga", 2, true, true}, // 32
    {"map.jpg", 1, true, true}, // 33
    {"mapsmall.tga", 2, false, true}, // 34
    {"arena.jpg", 2, true, false}, // 35
    {"arenaminiatures.tga", 2, false, false}, // 36
    {"fontnews.tga", 2, false, true}, // 37
    {"fontnews_jp.tga", 2, false, false}, // 38
    {"fontnews_kr.tga", 2, false, false}, // 39
    {"fontnews_cnsimp.tga", 2, false, false}, // 40
    {"storybg.jpg", 2, true, false}, // 41
    {"storypaper1.jpg", 2, true, false}, // 42
    {"storypaper2.jpg", 2, true, false}, // 43
    {"storypaper3.jpg", 2, true, false}, // 44
    {"storypaper4.jpg", 2, true, false}, // 45
    {"storypaper5.jpg", 2, true, false}, // 46
    {"storypaper6.jpg", 2, true, false}, // 47
    {"storypaper7.jpg", 2, true, false}, // 48
    {"storypaper8.jpg", 2, true, false}, // 49
    {"storypaper9.jpg", 2, true, false}, // 50
    {"storypaper10.jpg", 2, true, false}, // 51
    {"endgame.jpg", 2, true, false}, // 52
    {"barre.tga", 2, false, true}, // 53
    {"barrepvp.tga", 2, false, true}, // 54
    {"digits.tga", 2, false, true}, // 55
    {"ecrantiny.tga", 2, false, true}, // 56
    {"ecrangameover.tga", 2, false, true}, // 57
    {"ecranbig.tga", 2, true, true}, // 58
    {"menuingame.tga", 2, false, true}, // 59
    {"tutofenetre.tga", 2, false, true}, // 60
    {"background1.jpg", 0, true, false}, // 61
    {"background2.jpg", 0, true, false}, // 62
    {"background3.jpg", 0, true, false}, // 63
    {"background4.jpg", 0, true, false}, // 64
    {"background5.jpg", 0, true, false}, // 65
    {"background6.jpg", 0, true, false}, // 66
    {"background7.jpg", 0, true, false}, // 67
    {"background8.jpg", 0, true, false}, // 68
    {"background9.jpg", 0, true, false}, // 69
    {"background10.jpg", 0, true, false}, // 70
    {"background11.jpg", 0, true, false}, // 71
    {"background12.jpg", 0, true, false}, // 72
    {"background13.jpg", 0, true, false}, // 73
    {"background14.jpg", 0, true, false}, // 74
    {"background15.jpg", 0, true, false}, // 75
    {"background16.jpg", 0, true, false}, // 76
    {"background17.jpg", 0, true, false}, // 77
    {"background18.jpg", 0, true, false}, // 78
    {"background19.jpg", 0, true, false}, // 79
    {"background20.jpg", 0, true, false}, // 80
    {"background21.jpg", 0, true, false}, // 81
    {"background22.jpg", 0, true, false}, // 82
    {"background23.jpg", 0, true, false}, // 83
    {"background24.jpg", 0, true, false}, // 84
    {"background25.jpg", 0, true, false}, // 85
    {"background26.jpg", 0, true, false}, // 86
    {"background27.jpg", 0, true, false}, // 87
    {"background28.jpg", 0, true, false}, // 88
    {"background29.jpg", 0, true, false}, // 89
    {"background30.jpg", 0, true, false}, // 90
    {"background31.jpg", 0, true, false}, // 91
    {"background32.jpg", 0, true, false}, // 92
    {"background33.jpg", 0, true, false}, // 93
    {"background34.jpg", 0, true, false}, // 94
    {"background35.jpg", 0, true, false}, // 95
    {"background36.jpg", 0, true, false}, // 96
    {"background37.jpg", 0, true, false}, // 97
    {"background38.jpg", 0, true, false}, // 98
    {"background39.jpg", 0, true, false}, // 99
    {"background40.jpg", 0, true, false}, // 100
    {"backgroundpvp1.jpg", 0, true, false}, // 101
    {"backgroundpvp2.jpg", 0, true, false}, // 102
    {"backgroundpvp3.jpg", 0, true, false}, // 103
    {"backgroundpvp4.jpg", 0, true, false}, // 104
    {"backgroundpvp5.jpg", 0, true, false}, // 105
    {"backgroundpvp6.jpg", 0, true, false}, // 106
    {"backgroundpvp7.jpg", 0, true, false}, // 107
    {"backgroundpvp8.jpg", 0, true, false}, // 108
    {"backgroundpvp9.jpg", 0, true, false}, // 109
    {"backgroundpvp10.jpg", 0, true, false}, // 110
    {"mask1.tga", 2, false, true}, // 111
    {"mask2.tga", 2, false, false}, // 112
    {"mask3.tga", 2, false, false}, // 113
    {"mask4.tga", 2, false, false}, // 114
    {"mask5.tga", 2, false, false}, // 115
    {"mask6.tga", 2, false, false}, // 116
    {"mask7.tga", 2, false, false}, // 117
    {"mask8.tga", 2, false, false}, // 118
    {"mask9.tga", 2, false, false}, // 119
    {"mask10.tga", 2, false, false}, // 120
    {"ball12.tga", 2, false, true}, // 121
    {"ball34.tga", 2, false, true}, // 122
    {"ball56.tga", 2, false, true}, // 123
    {"ballmetal.tga", 2, false, true}, // 124
    {"bonusbase.tga", 2, false, true}, // 125
    {"bonusanim1.tga", 2, false, true}, // 126
    {"bonusanim2.tga", 2, false, true}, // 127
    {"bonusanim3.tga", 2, false, true}, // 128
    {"bonusanim4.tga", 2, false, true}, // 129
    {"bonuscoin.tga", 2, false, true}, // 130
    {"buse.tga", 2, false, true}, // 131
    {"puzzleitems.tga", 2, false, true}, // 132
    {"puzzleanim.tga", 2, false, true}, // 133
    {"puzzleanim2.tga", 2, false, true}, // 134
    {"launchball.tga", 2, false, true}, // 135
    {"lanceur.tga", 2, false, true}, // 136
    {"lanceur2.tga", 2, false, true}, // 137
    {"canonbase.tga", 2, false, true}, // 138
    {"canonanim.tga", 2, false, true}, // 139
    {"exit.tga", 2, false, true}, // 140
    {"canonbase2.tga", 2, false, true}, // 141
    {"canonanim2.tga", 2, false, true}, // 142
    {"exit2.tga", 2, false, true}, // 143
    {"cursor2.tga", 2, false, true}, // 144
    {"upgradefnd.jpg", 2, true, false}, // 145
    {"updatescreen.tga", 2, false, false}, // 146
    {"minigame.jpg", 1, true, false}, // 147
    {"ballons.tga", 1, false, false}, // 148
    {"ipad-buttons.tga", 2, false, true}, // 149
    {"ipad-gamecenter.tga", 2, false, true}, // 150
    {nullptr, 0, false, false}, // 151
    {nullptr, 0, false, false}, // 152
    {nullptr, 0, false, false}, // 153
    {nullptr, 0, false, false}, // 154
    {nullptr, 0, false, false}, // 155
    {nullptr, 0, false, false}, // 156
    {nullptr, 0, false, false}, // 157
    {nullptr, 0, false, false}, // 158
    {nullptr, 0, false, false}, // 159
};

// The position of a row is its sound id, so rows may not be reordered or removed without changing
// the ids that name them. Resource id 162, for example, is row 2, "play_insert.ogg", and the last
// id, 187, is row 27, "bonus_impact_hammer.ogg". The array size is fixed by kSfxCount: an extra
// row does not compile until the count is raised, while a missing one compiles and leaves a last
// row with a null file name. Raising the count also moves the upper end of isSoundId().
const GSfxEntry GGame::_sfx[GResources::kSfxCount] = {
    {"click.ogg", 100, false, 4},
    {"play_shoot.ogg", 100, false, 1},
    {"play_insert.ogg", 100, false, 1},
    {"play_launch.ogg", 70, false, 2},
    {"play_match.ogg", 50, false, 4},
    {"play_switchcolors.ogg", 50, false, 1},
    {"play_chainsrejoin.ogg", 70, false, 1},
    {"play_hit_bumper.ogg", 100, false, 1},
    {"play_bonus_appears.ogg", 100, false, 1},
    {"play_puzzle_match.ogg", 90, false, 4},
    {"play_puzzle_nomatch.ogg", 70, false, 4},
    {"play_puzzle_explodes.ogg", 100, false, 1},
    {"bonus_soul_shot.ogg", 80, false, 1},
    {"bonus_impact_detonates.ogg", 100, false, 4},
    {"bonus_slow.ogg", 100, false, 1},
    {"bonus_stop.ogg", 100, false, 1},
    {"bonus_rewind.ogg", 100, false, 1},
    {"bonus_chain_scanner.ogg", 100, false, 1},
    {"bonus_color_scanner.ogg", 100, false, 1},
    {"bonus_speed_shot.ogg", 100, false, 1},
    {"bonus_power_ball.ogg", 100, false, 1},
    {"bonus_soul.ogg", 100, false, 1},
    {"bonus_impact.ogg", 100, false, 1},
    {"bonus_accuracy_shot.ogg", 100, false, 1},
    {"bonus_coin.ogg", 100, false, 4},
    {"bonus_pusher.ogg", 100, false, 4},
    {"bonus_rainbow_hammer.ogg", 100, false, 1},
    {"bonus_impact_hammer.ogg", 100, false, 1},
};

// These rows are indexed from 0 directly, with no offset such as the sounds have. The title track
// must stay first because kTitleMusic is 0. The second value is the track's own volume, which sets
// "break1.mp3" at 80 against 100 for the others.
const GMusicEntry GGame::_mus[GResources::kMusicCount] = {
    {"title.mp3", 100},
    {"ingame1.mp3", 100},
    {"warning1.mp3", 100},
    {"suspense1.mp3", 100},
    {"break1.mp3", 80},
    {"minigame1.mp3", 100},
};

// Source rectangle, texture, place in the texture; an all-zero record ends a table.
KGraphicSpliceStruct GGame::_mapSplice[] = {
    {0, 0, 512, 512, 0, 0, 0},
    {511, 0, 1023, 512, 1, 0, 0},
    {0, 511, 512, 755, 2, 0, 0},
    {511, 511, 1023, 755, 2, 0, 256},
    {1022, 0, 1278, 512, 3, 0, 0},
    {1022, 511, 1278, 755, 3, 256, 0},
    {0, 0, 0, 0, 0, 0, 0},
};

// The pieces cover 588 by 414 pixels and are packed into a 512 by 512 area of texture 0. The first
// takes the left 512 columns. The strip to its right is 77 wide and too tall for the room left, so
// it is cut into four pieces 98 high and one 26 high, laid side by side under the first at y 414,
// where 414 + 98 is exactly 512. Their x places step by 78, one more than their width.
// Neighbouring pieces share one source row or column, as with 97 to 98, so a changed edge has to
// be changed on both sides.
KGraphicSpliceStruct GGame::_bigTvScreenSplice[] = {
    {0, 0, 512, 414, 0, 0, 0},
    {511, 0, 588, 98, 0, 0, 414},
    {511, 97, 588, 195, 0, 78, 414},
    {511, 194, 588, 292, 0, 156, 414},
    {511, 291, 588, 389, 0, 234, 414},
    {511, 388, 588, 414, 0, 312, 414},
    {0, 0, 0, 0, 0, 0, 0},
};

// The pieces cover 756 by 593 pixels over two textures. Texture 0 holds the top left 512 by 512,
// and texture 1 takes the rest: the 82 rows below it at y 0, then the right side from y 89 down.
// The piece 245 wide and 423 high ends at 89 + 423 = 512, and the one 223 wide ends at 289 + 223 =
// 512, so neither can grow or move outwards within 512. The last two pieces meet at column 734
// without sharing it, unlike the other neighbours, which overlap by one pixel.
KGraphicSpliceStruct GGame::_paperSplice[] = {
    {0, 0, 512, 512, 0, 0, 0},
    {0, 511, 512, 593, 1, 0, 0},
    {511, 0, 756, 423, 1, 0, 89},
    {511, 422, 734, 593, 1, 289, 89},
    {734, 422, 756, 593, 1, 289, 267},
    {0, 0, 0, 0, 0, 0, 0},
};
// clang-format on

namespace GResources {

// The range is tested before the row is read, so any integer may be passed, negative ones
// included. Being in range is not enough: 150 is a picture, 151 passes the range test but has a
// null file name and is refused, and 160 is already a sound id and never reaches the table.
bool isPictureId(int32_t nId) {
    return nId >= 0 && nId < kGfxCount && GGame::_gfx[nId].lpszFileName != nullptr;
}

// This takes the resource id, not the row of the sound table: 160 is accepted and row number 0 is
// not. Subtract kFirstSfxId only after this check, which then gives a row from 0 to 27. The range
// does not overlap that of isPictureId(), so no id passes both.
bool isSoundId(int32_t nId) { return nId >= kFirstSfxId && nId <= kLastResourceId; }

// The result points at the shared table itself, not at a copy. The caller must not free it, and a
// write through it would change the cut of every picture that uses the same table. The table
// carries no count, so a reader has to stop at its all-zero record. The id needs no earlier check,
// because it is only compared and never used as an index.
KGraphicSpliceStruct *spliceTableFor(int32_t nId) {
    // All ten papers, ids 42 to 51, share one cut, so their rows must stay together in the picture
    // table and their images must keep one layout. The neighbours 41, "storybg.jpg", and 52,
    // "endgame.jpg", fall outside the range.
    if (nId >= G_GFX_STORY_PAPER_FIRST && nId <= G_GFX_STORY_PAPER_LAST)
        return GGame::_paperSplice;
    // Two separate rows, 25 and 58, use the same cut, so a change to that table has to suit both
    // images.
    if (nId == G_GFX_BIG_SCREEN_BLANK || nId == G_GFX_BIG_SCREEN)
        return GGame::_bigTvScreenSplice;
    // Only row 33 matches; "fndmap.tga" at 32 and "mapsmall.tga" at 34 get no fixed table.
    if (nId == G_GFX_MAP)
        return GGame::_mapSplice;
    // Null means only that no table was made by hand. It does not say that the picture is uncut:
    // "loading.jpg", id 9, has bSplice set and still ends here, as does an id outside the picture
    // table.
    return nullptr;
}

} // namespace GResources
