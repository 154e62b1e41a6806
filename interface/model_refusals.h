// model_refusals.h: the wording of the refusals of a model file's records, as the copy of a
// superelement file into the scratch database (model_files.cpp) meets them: each names the
// record, its line (record) and its file first, then what is wrong and, where one is sure, the
// mend. The checks that find them stay with the copy; these only word them, severity 2.
#ifndef INTERFACE_MODEL_REFUSALS_H
#define INTERFACE_MODEL_REFUSALS_H

#include <span>
#include <string_view>

#include "helvik/blocks.h"
#include "helvik/words.h"
#include "interface/blank_readings.h"

namespace interface {

//! The magnitude from which a word is beyond the integers (helvik::MOST_WORD), for the
//! refusals' comparisons in double.
constexpr double MOST_WORD = helvik::MOST_WORD;

//! "Record GCOORD of <FILE> gives internal node <n> the coordinate X = <value>, beyond the
//! limit 1.0000E+10." (severity 2) for word K of the record W.
void coordinate_error(std::string_view FILE, std::span<const float> W, int K);

//! The line (record) of the header of the record the sequential reader returned last; 0 when
//! no file is selected for input.
long long header_line();

//! "Record GELREF1 at line 20 of T1.FEM holds no integer in its word 13." (severity 2): word K
//! of record NAME of FILE (FORMATTED or not), read last, W its words, should hold an integer
//! (not_integral). Formatted, a fraction below 1 in size read from a number written without its
//! decimal point is followed by implied_decimals' line; one written with its point is not. A
//! word that is not finite (unformatted: any bit pattern may be one) is told so instead: "Record
//! GNODE at record 2 of T1.FEM holds a value that is not finite.".
void no_integer(std::string_view NAME,
                int K,
                std::span<const float> W,
                bool FORMATTED,
                std::string_view FILE);

//! "Record GBOX at line 12 of T1.FEM, key 7, holds 4 values:" and "the program reads 6 values of
//! a GBOX record." (severity 2; with the element type for a GELMNT1: "... of a GELMNT1 record of
//! element type 15."): record NAME, W its words as the reader gives them (word 1 its length
//! word), HELD of them held, READS read. Values are the file's: a record whose first value is its
//! own length counts its words, any other its words after the length word.
void record_short(std::string_view NAME,
                  std::span<const float> W,
                  int HELD,
                  int READS,
                  bool FORMATTED,
                  std::string_view FILE);

//! The line of a message on R, the record read before the place it names, when there is one:
//! "The record before it, TEXT at line 10, may hold fewer or more lines or values than its
//! header gives."
void before_it(const helvik::RecordRead& R,
               bool FORMATTED,
               std::string_view OPENING = "The record before it,");

//! After a store of record NAME failed: when the database refused it for a value that is not
//! finite (its count of such refusals has grown past REFUSALS), "Record GPIPE at record 9 of
//! T1.FEM holds a value that is not finite." (severity 2), the record's header placed as the
//! sequential reader of FILE (FORMATTED or not) found it.
void not_finite(std::string_view NAME, bool FORMATTED, std::string_view FILE, long long REFUSALS);

//! After a store of record NAME (HEAD its words read with its header) failed with IPUT: its value
//! that is not finite named (not_finite); of an HSUPTRAN or RSUPTRAN of another length than 18
//! (a length of 1, no room for its key), transformation_length's lines; or else "Record GSETMEMB
//! at line 14 of T1.FEM cannot be stored in the model's database:" and what in it the database
//! refused (refused_for), then what
//! the record before it has to do with it, when it may have: after a text record, whose count
//! one short would leave a line of its own read as this header, "The record before it, TEXT at
//! line 12, may hold fewer or more lines or values than its header gives."; for a NAME the
//! program does not know, "XYZ is no record the program knows: its word 1 is read as its
//! length." and, after a record that ends at the next name (a section, a material), that it ends
//! there: "The record before it, MISOSEL at line 12, ends at this line: a line whose columns 1-8
//! hold a name begins a record, and a continuation leaves them blank." (after a record read by
//! its count, the guess above: a continuation marked in columns 1-8 may be left over). Nothing
//! after a record read by its count of a name the program knows: whole, it leaves no line of
//! its own (its count would have run over the header, or left a line of blank name). Severity 2.
void store_refused(std::string_view NAME,
                   std::span<const float> HEAD,
                   int IPUT,
                   bool FORMATTED,
                   std::string_view FILE,
                   long long REFUSALS);

//! After the sequential reader of FILE (FORMATTED or not) failed with STATUS: a line (record) it
//! could not read at all, as a file cut inside a record leaves it ("Error reading unformatted
//! results file." and its status alone named neither file nor record), "Record 25 of T3.FEM
//! cannot be read: the file is cut or damaged there." and "The record read last: GELREF1 at
//! record 23." (severity 2); a record the reader refused (the same status), or any other
//! failure, reader_refusal's lines.
void read_refused(int STATUS, bool FORMATTED, std::string_view FILE);

//! Before the store of record NAME, W(1 .. NW): a GELMNT2 whose sub-number (word 2), the key the
//! database keeps it by and the loading finds it by, is below 1, "Record GELMNT2 at line 5 of
//! T1.FEM gives superelement sub-number 0:" and "a superelement's sub-number is 1 or above."
//! (severity 2). The database would refuse its store with lines of its own, the pointer table's
//! and a status, that name neither file nor line. False for any other record, nothing written.
bool sub_number_refused(std::string_view NAME,
                        std::span<const float> W,
                        bool FORMATTED,
                        std::string_view FILE);

//! "Record GELMNT1 at line 20 of T1.FEM gives key 4 again:" and "a GELMNT1 record before it
//! holds key 4 with other values." (severity 2): record NAME, its header at LINE of FILE, repeats
//! the key of the record the database holds (helvik::established_record) with other words. With
//! the line (record) HELD_LINE of the held record's header: "the record GPIPE at line 10 holds
//! key 7 with other values."; with HELD_BY, what holds it when the file did not give it (a
//! hierarchy record below the top, hierarchy_holder's words): "the hierarchy's record HIERARCH at
//! line 2 of T1.FEM holds key 1 with other values.".
void repeated_key(std::string_view NAME,
                  bool FORMATTED,
                  long long LINE,
                  std::string_view FILE,
                  long long HELD_LINE = 0,
                  std::string_view HELD_BY = {});

//! The refusal of record NAME of FILE (FORMATTED or not), its header at LINE, whose wholly blank
//! lines (empty records) BLANKS (counted from its header) stand among the lines its values fill
//! while it holds more lines than they (LINES, VALUES values filling FILL): every blank line
//! named, and how many lines it holds beyond its values: "Record GELREF1 at line 8 of T1.FEM
//! holds blank lines, lines 9 and 12, and 6 lines, 1 beyond the 5 its 20 values fill:" (one:
//! "... holds a blank line, line 13, and 3 lines, 1 beyond the 2 its 6 values fill:"; VALUES
//! below 0 where its values are of no length known yet: "... and 6 lines where its values fill
//! at least 4:"); then each of READINGS (blank_readings), the readings the program would read,
//! with what its words then read where they differ and its mend: "without line 9, words 10-13
//! read 7 7 0 0: remove line 9;", "or without line 12, words 10-13 read -1 -1 -1 -1 and the
//! lists: remove line 12." ("its blank lines four zeros each, words 6-7 read 0 0 and the record
//! runs on after its values: write the zeros."); words on a blank line that still reads two ways
//! under a reading are said to fall on it ("without line 17, words 6-7 fall on line 18, a blank
//! line that still reads two ways: remove line 17."); none: "no reading of its blank lines gives
//! words the program reads: mend its lines by the model meant." (severity 2).
void blank_line_inserted(std::string_view NAME,
                         bool FORMATTED,
                         long long LINE,
                         std::span<const int> BLANKS,
                         std::string_view FILE,
                         int LINES,
                         int VALUES,
                         int FILL,
                         std::span<const BlankReading> READINGS);

//! The refusal of record NAME of FILE (FORMATTED or not), read by its count COUNT, its header at
//! LINE, whose wholly blank lines (empty records) BLANKS (counted from its header) stand among
//! its count's lines while the line after them, AT, holds numbers where a header is due: each
//! blank line may have moved the values after it a line on, and AT be its last line. Every blank
//! line named, then each of READINGS (blank_readings: only the removals of a blank line whose
//! record the program then reads, its words counted as the record's, word 1 its count): "Record
//! HSUPTRAN at line 9 of T1.FEM holds blank lines, lines 11 and 13, and line 14 after its count
//! (18) is no record's header:" and "without line 13, words 17-18 read 0 1: remove line 13."
//! (severity 2).
void count_line_moved(std::string_view NAME,
                      bool FORMATTED,
                      long long LINE,
                      std::span<const int> BLANKS,
                      std::string_view FILE,
                      long long AT,
                      int COUNT,
                      std::span<const BlankReading> READINGS);

//! The indefinite article of record NAME as the name is read aloud: "an" before a vowel letter
//! (A, E, I, O: "an IDENT"), and before H, L, M, N, R or X followed by anything but a vowel
//! (A, E, I, O, U), whose start no word has, so that it is spelt letter by letter and the
//! letter's name begins with a vowel sound ("an HSUPTRAN", "an RSUPTRAN", "an MGSPRNG"); else "a":
//! a name read as a word ("a HIERARCH", "a MISOSEL", "a SCONCEPT", "a FORMAT24") or spelt from a
//! letter of a consonant's sound ("a GNODE", "a TDSETNAM", "a USER..." read you-).
std::string_view article(std::string_view NAME);

//! "Record RSUPTRAN at line 2 of T3.FEM gives its length (word 1) as 19:" and "an RSUPTRAN
//! record holds 18 words, its transformation in words 3 to 18." (severity 2): record NAME
//! (HSUPTRAN, RSUPTRAN) of FILE (FORMATTED or not), its header at LINE, gives the length LENGTH
//! where a transformation's record holds 18 words.
void transformation_length(std::string_view NAME,
                           int LENGTH,
                           bool FORMATTED,
                           long long LINE,
                           std::string_view FILE);

} // namespace interface

#endif // INTERFACE_MODEL_REFUSALS_H
