// blocks.h: the process-wide state of the results database: the results-file table RFTAB with
// the selected input and output files, and the list of active data groups PTHEAD with their
// 18-word headers.
#ifndef HELVIK_BLOCKS_H
#define HELVIK_BLOCKS_H

#include <array>
#include <string>
#include <vector>

#include "platform/array.h"
#include "platform/text.h"
#include "shell/listing.h"

namespace helvik {

//! Slots of the results-file table, numbered 1 .. RFTAB_SLOTS.
constexpr int RFTAB_SLOTS = 10;

//! The record the sequential reader returned last: its name, the line (record) of its header,
//! and what its header gives and the file has given so far, in values or in text lines. A reader
//! counts each value (line) as it arrives; a record whose values end before its count is refused
//! with these figures.
struct RecordRead {
  platform::FixedText<8> name;
  long long line = 0;
  long long count = 0;     // the values (text lines) its header gives
  long long held = 0;      // those read so far
  bool text_lines = false; // counted in text lines, not values
  // Its data group keeps its records in sequence, without a key: a name of the datatype table
  // of no references, not a text group.
  bool in_sequence = false;
  // Its last line (record of four values) holds a value other than 0 after its count (a record
  // read by its count; the writer pads with zeros).
  bool runs_on = false;
};

//! A line (record) that a text record's count took in as one of its text lines although it reads
//! as a header of the format: a record's name and four numbers (unformatted: a record of a
//! header's 24 bytes); the first of a file, kept for a caller that names what a lost record
//! leaves unheld. AT 0: none.
struct TakenHeader {
  RecordRead by{}; // the text record
  long long at = 0;
  platform::FixedText<8> name{};
};

//! Why the sequential reader refused the record it was reading, kept for a caller that knows
//! the file by name: none; a record whose values (text lines) run past the end of the file, or
//! into a record of fewer reals or a continuation of another name, before its header's count is
//! reached; a line with a field that is no number; a line or record that is no header (no
//! record's name and four numbers: a blank name with numbers, a word of text; unformatted, no
//! record of a header's 24 bytes) where one is due; a record read by its count whose count runs
//! over the header of the record after it (formatted, a line whose columns 1-8 hold a record's
//! name, of the datatype table or a control record's; unformatted, a record of a record's name
//! where its values are due); an empty record where a record of reals of the declared size is
//! due (unformatted); a record read by its count whose length word (its count) is no whole
//! number within the integers: a fraction, beyond them, or not a number; of a file whose
//! refusals a caller names, also one of 0 or below (negative: no table's declaration).
enum class ReadRefusal : unsigned char {
  NONE,
  SHORT_RECORD,
  // A text record ("TEXT", "DATE" or one of name and description lines) whose count of lines
  // (word 4; word 3 or 4) is no whole number within the integers, or a name-and-description
  // record whose word 1 is not finite: the record is the text record, WORD its count (word) as
  // read, AT the count's word.
  TEXT_COUNT_NOT_WHOLE,
  NO_NUMBER,
  NO_HEADER,
  RUNS_OVER,
  BLANK_LINE,
  LENGTH_NOT_WHOLE,
  // A name-and-description record whose name lines (word 3: 100 x lines + characters), which are
  // never split, do not fit the caller's area: the record is it, WORD its word 3 as read, AT the
  // most lines of its characters that the area holds.
  NAME_LINES_BEYOND
};

//! The reader's last refusal: its kind and the record as it stood then (a blank name: a line
//! outside any record). For NO_NUMBER the record is the one being read, its header's line (the
//! field's line outside any record), AT the line of the field, and the counts are 0. For
//! NO_HEADER the record is the one read before the place (line 0: none), AT the line (record)
//! where the header was due and AT_NAME its record's name when the line is a header whose
//! numbers its format cannot read (formatted; blank otherwise). For RUNS_OVER the record is the
//! one whose count ran over, AT the line (record) of the header met and AT_NAME its name; for
//! BLANK_LINE AT the empty record; for LENGTH_NOT_WHOLE the record is the one whose header
//! gives it, and WORD its length word as read. FOREIGN: the line (record) has
//! a header's form, but its name, AT_NAME, is no record name of the format (capitals and digits
//! from the first character on).
struct ReaderRefusal {
  ReadRefusal kind = ReadRefusal::NONE;
  bool foreign = false; // beside the kind, as WORD: the table's slots keep their size
  float word = 0.0f;
  RecordRead record{};
  long long at = 0;
  platform::FixedText<8> at_name{};
};

//! A field of a formatted line that holds a number written without a decimal point whose value
//! is a fraction below 1 in size (not 0): the line, the field's place on it (0 to 3), its width
//! (16 or 24) and its characters as the line holds them.
struct UnpointedField {
  long long line = 0;
  int field = 0;
  int width = 0;
  platform::FixedText<24> text{};
};

//! The first such fields of the record being read from a formatted input slot, from its
//! header's line on: a whole-number word read as a fraction is named with the field as written.
//! Kept beside the slots (their size is the cost of every look-up of one), for one slot at a time.
struct UnpointedFields {
  static constexpr int MOST = 4;
  int slot = 0; // the slot whose record they are of; 0 none
  int count = 0;
  std::array<UnpointedField, MOST> field{};
};

//! The four fields of a formatted header line whose first number is no count of words (a
//! whole number from 1 below 2^31), or one of whose numbers is beyond the integers (2^31 or more
//! in size): the slot and the line it was read from, the fields' width (16 or 24) and their
//! characters as the line holds them (blank where it ends before them), so that a refusal of a
//! record's length word or key gives the value as written. Kept beside the slots, as
//! UnpointedFields, for one header at a time.
struct HeadField {
  int slot = 0; // 0: none
  int width = 0;
  long long line = 0;
  platform::FixedText<96> text{};
};

//! The line (record) of numbers beside a blank name where a header was due, after a record read by
//! its count (the reader's NO_HEADER refusal): the slot, the line and its four numbers as read, so
//! that a caller may read it as the last line of that record, moved out by a blank line within
//! it. Beside the slots, as HeadField. So too (count_tail) the last line of a record read by its
//! count that held a blank line among its lines, its four numbers, those after the count
//! included, which the record does not keep.
struct UnheadedLine {
  int slot = 0; // 0: none
  long long line = 0;
  std::array<float, 4> values{};
};

//! The last table's declaration read from a file whose refusals a caller names, under the name of
//! a record whose first number is its length word: the slot, the line (record) of its header and of
//! its last line, and its first number. Where a continuation of numbers follows it, it was no
//! declaration but the header of a record whose length word is negative. Beside the slots, as
//! HeadField.
struct DeclarationRead {
  int slot = 0; // 0: none
  float word = 0.0f;
  long long line = 0;
  long long last = 0;
};

//! The first table's declaration read from an unformatted file whose refusals a caller names under
//! the name of a record the program reads by the place of its words (not by a length word):
//! the slot, the record's name, the line (record) of its header and its first number. A record
//! whose first number a writer meant as its word 2 (a node number) but wrote negative, with a
//! declaration's layout (-1 to -3 have the short one), is read so and lost to the copy, which
//! names it after a refusal that follows. Beside the slots, as HeadField.
struct RecordDeclared {
  int slot = 0; // 0: none
  platform::FixedText<8> name{};
  long long line = 0;
  float first = 0.0f;
};

//! One results file: a database on an MD-file ("HELVIK") or a sequential interface file on a
//! unit ("FORMATTED", "UNFORMATTED"). Free when its unit is 0 and its kind blank.
struct ResultsFile {
  platform::FixedText<11> kind;     // "HELVIK", "FORMATTED", "UNFORMATTED"; blank: free
  int unit = 0;                     // MD-file number or unit of the record I/O layer
  platform::FixedText<8> last_name; // last record name put; a reader's look-ahead name
  int selected = -1;                // reference of the selected superelement; -1 none
  int header_table = 0;             // position of its header table on the MD-file; 0 none
  int width = 0;                    // digits of the numbers of a sequential file (16, 24)
  int record_size = 0;              // words per unformatted continuation record
  bool size_declared = false;       // an "IRECSIZE" record was put on this file
  long long records = -1;           // most records the file can hold (tables' bound); -1 unknown
  // The reader's place in a sequential file, in lines (formatted) or records (unformatted) from
  // the unit's position when the slot was registered: those it has read and the one of its
  // read-ahead header.
  long long lines_read = 0;
  long long ahead_line = 0;
  RecordRead record{}; // the record returned last (line 0: none yet)
  //! Of the record returned last: the first wholly blank line (empty record) read as a line of
  //! it, four zeros, among the values of its count or, in a record ended by the next name, before
  //! a continuation of it (0: none); and the wholly blank lines after the last line of a record
  //! ended by the next name, before that name or the file's end, passed over as where a header
  //! is due, which a caller that knows the lines its values fill may take as its lines of zeros.
  long long blank_within = 0;
  long long blank_after = 0;
  RecordRead before{};     // the record read before that one (line 0: none)
  ReaderRefusal refusal{}; // why the reader refused a record last
  //! The record returned last, of type 2, 3 or 5, was cut at the caller's area: continuations of
  //! it may follow, for GREM73 to read or the next GREC73 to pass over. (A record read by its
  //! count keeps what is left of it in the pending numbers.)
  bool continuations_left = false;
  //! The caller names the reader's refusals of this file to the user with its name (a model
  //! file's copy into the database): the reader writes none of its own lines for them, nor for
  //! the file's end where a header is due, so that the caller's line comes first.
  bool refusals_named = false;
  //! Lines of the record being read, of type 2, 3 or 5, that a look past wholly blank lines
  //! found within it, due before another line is read: the blank lines' zeros, then the
  //! continuation found after them, kept in due_line. (An int, in the room beside the two flags
  //! above: the slot's size stays one that its index takes one multiplication to reach.)
  int lines_due = 0;
  TakenHeader taken{}; // the first header a text record took in
  std::array<float, 4> due_line{};
  //! The pending numbers: pending[0] after a look-ahead at width 16 (else the remaining count
  //! in word 1 and the text-line position in words 3 and 4), pending[1] at width 24.
  std::array<std::array<float, 4>, 2> pending{};
};

//! RFTAB: the results-file table (zero at load; the first SRES73 gives every slot its start).
struct RFTAB_Block {
  std::array<ResultsFile, RFTAB_SLOTS + 1> slot{}; // slot[1 .. 10]; element 0 unused
  int input = 0;                                   // input slot; 0 none
  int output = 0;                                  // output slot; 0 none
  int IPRINT = 0;                                  // print level of the last SRES73
  bool started = false;                            // the first SRES73 has run
  long long non_finite_refusals = 0;               // records PRES73 refused as not finite
  //! The caller names PRES73's refusals of a record for its own words to the user, with the file
  //! and the record they came from (a model file's copy into the database): a key below 1 or
  //! beyond the tables, a record of no words, a key it holds already (7307). The database writes
  //! none of its own lines for them, so that the caller's line comes first; its other failures
  //! keep theirs.
  bool store_refusals_named = false;
  //! The caller names every refusal of the records it reads and stores to the user, with the
  //! file and the record they came from (a model file's copy into the database): the database
  //! and the reader write no line of their own meanwhile (listing()), but where the print level
  //! asks for their lines (1 and above).
  bool lines_named = false;
  UnpointedFields unpointed{};      // of the input slot's record being read
  HeadField head_field{};           // of a formatted input's last header of no count first
  DeclarationRead declared{};       // the last declaration of a name read by its count
  UnheadedLine unheaded{};          // the last line of numbers where a header was due
  UnheadedLine count_tail{};        // the last line of a record read by its count with a blank line
  RecordDeclared record_declared{}; // the first declaration of a name read by place
  //! The wholly blank lines (empty records) that stood within the record being read from the
  //! input slot, each four zeros (of type 2, 3 or 5, before a continuation of it; of a record read
  //! by its count, among its count's values), in the order read: the first is the slot's
  //! blank_within, which the reader clears them with. Kept beside the slots, as the unpointed
  //! fields; grown only where a blank line stands within a record.
  std::vector<long long> blank_lines{};

  ResultsFile& in() { return slot[static_cast<std::size_t>(input)]; }
  ResultsFile& out() { return slot[static_cast<std::size_t>(output)]; }
  //! Whether the input (output) slot is selected and of kind KIND.
  bool input_is(std::string_view KIND) const;
  bool output_is(std::string_view KIND) const;
};
extern RFTAB_Block RFTAB;

//! Entries of the list of active data groups and words per header.
constexpr int PTHEAD_ENTRIES = 200;
constexpr int HEADER_WORDS = 18;

//! PTHEAD: the active data groups. Entry I (1 .. 200) has a name (blank: empty) and 18 header
//! words; its header index is IND = 18 (I - 1) + 1, and header word K of the entry is word
//! IND + K - 1 of the table of all headers.
//!   1 IATAB  CD-array of a table held in memory (0: on the MD-file)
//!   2 IPTAB  base of the table: slot s is word IPTAB + s
//!   3 NWTAB  highest first reference entered (one reference: the length in use)
//!   4 NWALL  allocated range of the first reference; -1 a temporary table
//!   5 IDSEQ  read cursor, first reference (temporary table: records collected)
//!   6 IFTAB  MD-file or unit of the data group
//!   7 NRTAB  data-group code 100 P + 10 T + NREF
//!   8 IPSEQ  position of the record put last (end of a chain)
//!   9 traversal order; 10 position of the header record on the file; 11 position of the
//!   group's slot in the superelement's header table; 12 the superelement's reference;
//!   13, 14 highest second and third references entered; 15, 16 their ranges; 17, 18 the read
//!   cursor of the second and third references.
struct PTHEAD_Block {
  int NACT = 0;
  std::array<platform::FixedText<8>, PTHEAD_ENTRIES + 1> name{}; // name[0] stays blank
  std::array<int, PTHEAD_ENTRIES * HEADER_WORDS> words{};
  int cached_in = 0;  // LOCI73's cached entry; 0 none
  int cached_out = 0; // LOCO73's cached entry
  int base_cd = 0;    // CD-array of the in-memory tables (7 or 45); 0: state not set up
  int order = 1;      // traversal order for tables made from now on
  //! The chain of a repeatable group that GREC73 is reading, per entry: the words of its
  //! records returned so far and the longest of them (the walk's bound, chain_fits).
  std::array<long long, PTHEAD_ENTRIES + 1> chain_words{};
  std::array<long long, PTHEAD_ENTRIES + 1> chain_longest{};

  //! Word IWORD of the table of all headers (1 .. 3600).
  int& word(int IWORD)
  {
    platform::check_index(IWORD, PTHEAD_ENTRIES * HEADER_WORDS);
    return words[static_cast<std::size_t>(IWORD - 1)];
  }
  //! Header word K (1 .. 18) of the header at index IND.
  int& hw(int IND, int K) { return word(IND + K - 1); }
  //! The header words at index IND by name (the list above).
  int& IATAB(int IND) { return hw(IND, 1); }
  int& IPTAB(int IND) { return hw(IND, 2); }
  int& NWTAB(int IND) { return hw(IND, 3); }
  int& NWALL(int IND) { return hw(IND, 4); }
  int& IDSEQ(int IND) { return hw(IND, 5); }
  int& IFTAB(int IND) { return hw(IND, 6); }
  int& NRTAB(int IND) { return hw(IND, 7); }
  int& IPSEQ(int IND) { return hw(IND, 8); }
  int ref_count(int IND) { return hw(IND, 7) % 10; }    // NREF, from NRTAB
  int& traversal(int IND) { return hw(IND, 9); }        // the traversal order
  int& header_position(int IND) { return hw(IND, 10); } // the header record on the file
  int& header_slot(int IND) { return hw(IND, 11); }     // its slot in the header table
  int& superelement(int IND) { return hw(IND, 12); }    // the superelement's reference
  int& highest2(int IND) { return hw(IND, 13); }        // highest second reference entered
  int& highest3(int IND) { return hw(IND, 14); }        // highest third reference entered
  int& range2(int IND) { return hw(IND, 15); }          // allocated range of the second reference
  int& range3(int IND) { return hw(IND, 16); }          // allocated range of the third reference
  int& cursor2(int IND) { return hw(IND, 17); }         // read cursor, second reference
  int& cursor3(int IND) { return hw(IND, 18); }         // read cursor, third reference
  //! The name of the entry whose header index is IND.
  platform::FixedText<8>& name_at(int IND) { return name[static_cast<std::size_t>(entry(IND))]; }
  static int entry(int IND) { return (IND - 1) / HEADER_WORDS + 1; }
  static int index(int ENTRY) { return HEADER_WORDS * (ENTRY - 1) + 1; }
  //! Clears entry I: blank name, all 18 words 0, no chain being read.
  void clear(int I);
};
extern PTHEAD_Block PTHEAD;

//! The print level of the results database (the IPRINT of the last SRES73).
inline int print_level()
{
  return RFTAB.IPRINT;
}

//! The listing unit the results database and the sequential reader write their lines on: the
//! shell's; while a caller names every refusal of the records it reads (RFTAB.lines_named) at a
//! print level below 1, platform::UNIT_NONE, which writes nothing. A line of the database's
//! within a caller's refusal would come before it and name the data group and a status, not the
//! file and the record. One rule for every line, a refusal's, a warning's or an error return's.
int listing();

} // namespace helvik

#endif // HELVIK_BLOCKS_H
