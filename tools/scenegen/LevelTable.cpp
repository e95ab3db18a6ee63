#include <stdexcept>
#include <string>

#include "Levels.h"

namespace scenegen {

// Why the numbers are what they are:
// - The menu prints 800, 912 and 540 as the tier maxima, and a level's maximum is
//   obstacles + 16 + 3 x fragments, so the tier sums fix how many obstacles the levels
//   hold. Beginner grows from 10 to 18 obstacles, Intermediary holds 18 or 19,
//   Advanced grows from 24 to 30. Fragments: 2, then 3, then 4 per level.
// - Difficulty grows by density rather than by height: obstacles sit about 14 units apart
//   in level 1 and about 10 in level 50, so start heights go from 170 to 330 (8.5 s to
//   16.5 s of fall).
// - The speed factor scales every rotation rate, slide speed and blink rate: 1.0 to 1.3
//   (Beginner), 1.3 to 1.7 (Intermediary), 1.8 to 2.2 (Advanced).
// - New kinds arrive one at a time in the first twelve levels; 'D' ledges start at
//   level 6 and become more frequent; the White pad shrinks from 2.4 to 2.0 to 1.6.
const std::vector<LevelRow>& levelTable() {
    static const std::vector<LevelRow> rows = {
        { 1, 170, "krrkrrkkrk", 2, 1.00, 2.4},
        { 2, 170, "kxkxxxxrkx", 2, 1.01, 2.4},
        { 3, 180, "xzrkzzkkzrx", 2, 1.03, 2.4},
        { 4, 180, "zszrksxzxxk", 2, 1.04, 2.4},
        { 5, 195, "xizzxsikzkkr", 2, 1.06, 2.4},
        { 6, 190, "iykyryDyxysxy", 2, 1.07, 2.4},
        { 7, 190, "yckizzDccixzi", 2, 1.09, 2.4},
        { 8, 205, "cwxsyiDwicxxiz", 3, 1.10, 2.4},
        { 9, 215, "kkxrxczDizkzszc", 3, 1.12, 2.4},
        {10, 215, "KKscwyyDKzksssx", 3, 1.14, 2.4},
        {11, 210, "KswkczzDyxwziir", 3, 1.15, 2.4},
        {12, 210, "KoowDyokokDzrwxz", 3, 1.17, 2.4},
        {13, 220, "oKkwxDzcKxDxkxKkK", 3, 1.18, 2.4},
        {14, 235, "wKorKDkwxwiDrksrxr", 3, 1.20, 2.4},
        {15, 230, "koKoKDzKzozDcxcisc", 3, 1.21, 2.4},
        {16, 230, "oczyKDcyKxzDxsyzxi", 3, 1.23, 2.4},
        {17, 230, "corkiDorzwyDorzKcw", 3, 1.24, 2.4},
        {18, 240, "cwryDirwiDwsoxDzKkyk", 3, 1.25, 2.4},
        {19, 235, "xxriDsscxDicycDKixrk", 3, 1.27, 2.4},
        {20, 250, "kiyoDxwkrDoyrszDkiwKx", 3, 1.29, 2.4},
        {21, 245, "zKKkDykKsDywxzrDwkzyw", 3, 1.30, 2.4},
        {22, 245, "KycKxoDzwssKDicokyys", 3, 1.30, 2.0},
        {23, 245, "iwwzziDzycKsDsoozcow", 3, 1.32, 2.0},
        {24, 245, "rsyozsDywxoiDswxkwzc", 3, 1.34, 2.0},
        {25, 245, "KsszowDysxciDrKoykxk", 3, 1.36, 2.0},
        {26, 240, "yKizkKDsrosoDwzyxzcs", 3, 1.38, 2.0},
        {27, 240, "kckkKsDxyKokDzKzxsox", 3, 1.41, 2.0},
        {28, 240, "yokxiyDioiwzDrKsyxKs", 3, 1.43, 2.0},
        {29, 240, "xwszwxDywzxxDozsroKo", 3, 1.45, 2.0},
        {30, 240, "kywyrcDxsiciDscoKcwo", 3, 1.47, 2.0},
        {31, 235, "rosxyoDcoiwcDixkwwsz", 3, 1.49, 2.0},
        {32, 235, "xcciDKrxkDyrsokDkoccz", 3, 1.51, 2.0},
        {33, 245, "wwozDoooioDwoscDsKrozo", 3, 1.53, 2.0},
        {34, 245, "wczsDoisirDxKwwDsiixri", 3, 1.55, 2.0},
        {35, 245, "rKiiDzxscwDrxkcDosyryz", 3, 1.57, 2.0},
        {36, 245, "oxxiDrciyzDkiKcDiroKwy", 3, 1.59, 2.0},
        {37, 245, "oczxDkwoycDycczDrcoowk", 3, 1.62, 2.0},
        {38, 240, "skioDwikicDKKcsDoyywos", 3, 1.64, 2.0},
        {39, 240, "krzwDyxxzrDrsrkDixzzws", 3, 1.66, 2.0},
        {40, 240, "kxrsDikwiwDxkisDrKwwyc", 3, 1.68, 2.0},
        {41, 240, "KzroDxiswrDczicDrxzikK", 3, 1.70, 2.0},
        {42, 285, "kckkDzrkxoDczzzDcyKKkDoywyws", 4, 1.80, 1.6},
        {43, 295, "oxzizDxcrxDsyozoDyyoxyDycKoks", 4, 1.85, 1.6},
        {44, 300, "wsKxiDkooiDkickKDzxwxckDKKycKK", 4, 1.90, 1.6},
        {45, 310, "ycciKDiKwzxDzKyrwDcwirsxDKszzKo", 4, 1.95, 1.6},
        {46, 310, "oKyocDiwkcoDwsirKDzczoscDywkxco", 4, 2.00, 1.6},
        {47, 315, "wyssDwikxDzkwowDrKocDozoxxDksyxwi", 4, 2.05, 1.6},
        {48, 315, "sioiDcxczDyckwrDrysxDozrkKDxozkxk", 4, 2.10, 1.6},
        {49, 320, "kirkDwzKKwDczczDrsiysDrkwciDiywzcx", 4, 2.15, 1.6},
        {50, 330, "ksokxDoozKDiwzyxDizxyoDkxzrsDkKoKzc", 4, 2.20, 1.6},
    };
    return rows;
}

const LevelRow& levelRow(int number) {
    const auto& rows = levelTable();
    if (number < 1 || number > static_cast<int>(rows.size())) throw std::out_of_range("no level " + std::to_string(number));
    return rows[static_cast<std::size_t>(number - 1)];
}

Tier tierOf(int level) {
    if (level <= 21) return Tier::Beginner;
    if (level <= 41) return Tier::Intermediary;
    return Tier::Advanced;
}

int obstacleCount(const LevelRow& row) {
    int n = 0;
    for (const char* c = row.pattern; *c; ++c) n += *c != 'D';
    return n;
}

int levelMaximum(const LevelRow& row) { return (obstacleCount(row) + 1) + 15 + 3 * row.fragments; }

int sumOfMaxima(int firstLevel, int lastLevel) {
    int sum = 0;
    for (int n = firstLevel; n <= lastLevel; ++n) sum += levelMaximum(levelRow(n));
    return sum;
}

void checkLevelTable() {
    const auto& rows = levelTable();
    if (rows.size() != 50) throw std::logic_error("the table must hold 50 levels");
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const LevelRow& r = rows[i];
        const std::string where = "level " + std::to_string(r.number) + ": ";
        if (r.number != static_cast<int>(i) + 1) throw std::logic_error(where + "rows out of order");
        if (r.fragments < 1 || r.fragments > obstacleCount(r)) throw std::logic_error(where + "fragments out of range");
        if (r.startHeight < 100) throw std::logic_error(where + "start height too low");
    }
    const auto expect = [](int first, int last, int printed) {
        const int sum = sumOfMaxima(first, last);
        if (sum != printed)
            throw std::logic_error("levels " + std::to_string(first) + "-" + std::to_string(last) + " add up to " +
                                   std::to_string(sum) + ", the menu prints " + std::to_string(printed));
    };
    expect(1, 21, beginnerMaximum);
    expect(21, 41, intermediaryMaximum);
    expect(41, 50, advancedMaximum);
}

std::string levelFileName(int level) {
    return std::string("level") + (level < 10 ? "0" : "") + std::to_string(level) + ".json";
}

}  // namespace scenegen
