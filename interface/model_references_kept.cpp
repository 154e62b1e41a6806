// model_references_kept.cpp: the one state of what the reading keeps of the model files, and the
// messages that the refusals of the references' check and of the hierarchy's checks share.
#include "interface/model_references_kept.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <string_view>

#include "helvik/words.h"
#include "interface/model_refusals.h"
#include "shell/messag.h"

namespace interface::kept {

// Builds the refusal texts of the checks piece by piece in the shell's message lines, and defines
// the state those checks read. An opening is put first and left pending; a closing function then
// adds its line and issues both with MSGUSE, so the opening must come directly before it. The
// closing functions return false, which a check can pass straight on as its own answer.
ReferenceState refs;

bool no_record_holds(std::string_view RECORD, std::string_view WHAT, std::string_view AFTER)
{
  shell::MSGPUT("no");
  shell::MSGAPP(1, RECORD);
  shell::MSGAPP(1, "record holds");
  shell::MSGAPP(1, WHAT);
  shell::MSGAPP(0, ".");
  if (!AFTER.empty()) { // its first word opens the line, the rest wraps at blanks
    // Without a blank, find gives npos and min brings it down to the length, so a one-word AFTER
    // is put whole and nothing is appended. For "the set" cut is 3: "the" is put, "set" appended.
    const std::size_t cut = std::min(AFTER.find(' '), AFTER.size());
    shell::MSGPUT(AFTER.substr(0, cut));
    if (cut < AFTER.size())
      shell::MSGAPP(1, AFTER.substr(cut + 1));
  }
  // This one call issues the caller's pending opening together with the lines put here, so the
  // caller must not issue its opening itself.
  shell::MSGUSE(2);
  return false;
}

bool refused(std::string_view TEXT)
{
  shell::MSGPUT(TEXT);
  shell::MSGUSE(2);
  return false;
}

bool counted_missing(std::string_view WHAT,
                     int N,
                     std::string_view FILE,
                     std::string_view RECORD,
                     std::string_view KIND,
                     std::string_view AFTER)
{
  shell::MSGPUT(WHAT);
  shell::MSGINT(1, N);
  // The number passed first is the count of blanks before the piece: 1 here and 0 for KIND give
  // "Node 3 (internal) of".
  shell::MSGAPP(1, "(");
  shell::MSGAPP(0, KIND);
  shell::MSGAPP(0, ") of");
  shell::MSGAPP(1, FILE);
  shell::MSGAPP(1, "is within the count of its records:");
  return no_record_holds(RECORD, "it", AFTER);
}

// Ends on the colon without MSGUSE: the caller must follow with a function that issues the
// message.
void gives(std::string_view OPENING, std::string_view FILE, std::string_view WHAT, int N)
{
  shell::MSGPUT(OPENING);
  shell::MSGAPP(1, "of");
  shell::MSGAPP(1, FILE);
  shell::MSGAPP(1, "gives");
  shell::MSGAPP(1, WHAT);
  shell::MSGINT(1, N);
  shell::MSGAPP(0, ":");
}

bool given_missing(std::string_view OPENING,
                   std::string_view FILE,
                   std::string_view WHAT,
                   int N,
                   std::string_view RECORD)
{
  gives(OPENING, FILE, WHAT, N);
  return no_record_holds(RECORD);
}

void record_opening(std::string_view NAME, bool FORMATTED, long long LINE, std::string_view FILE)
{
  shell::MSGPUT("Record");
  shell::MSGAPP(1, NAME);
  shell::MSGAPP(1, FORMATTED ? "at line" : "at record");
  // LINE is wider than the int MSGINT is given, so a larger place is shown as 2147483647 instead
  // of wrapping.
  shell::MSGINT(1, static_cast<int>(std::min<long long>(LINE, 2147483647)));
  shell::MSGAPP(1, "of");
  shell::MSGAPP(1, FILE);
}

void taken_in(const TakenLine& T, std::string_view FILE)
{
  if (T.at == 0)
    return;
  const std::string_view unit = T.formatted ? "line" : "record";
  shell::MSGPUT("The");
  shell::MSGAPP(1, T.record);
  shell::MSGAPP(1, "record at");
  shell::MSGAPP(1, unit);
  shell::MSGINT(1, static_cast<int>(std::min<long long>(T.line, INT_MAX)));
  shell::MSGAPP(1, "of");
  shell::MSGAPP(1, FILE);
  shell::MSGAPP(1, "took in");
  shell::MSGAPP(1, unit);
  shell::MSGINT(1, static_cast<int>(std::min<long long>(T.at, INT_MAX)));
  shell::MSGAPP(0, ", which reads as");
  shell::MSGAPP(1, article(T.header));
  shell::MSGAPP(1, T.header);
  shell::MSGAPP(1, "header, as a text line: its count of lines may be");
  // Its lines from the one taken in on: the count less the text's own lines before it.
  const long long beyond = T.count - (T.at - T.line - 1);
  if (beyond == 1)
    shell::MSGAPP(1, "one");
  else
    shell::MSGINT(1, static_cast<int>(std::clamp<long long>(beyond, 0, INT_MAX)));
  shell::append_unbroken(1, "too many.");
  shell::MSGUSE(2);
}

void declared_in(const DeclaredLine& D, std::string_view FILE)
{
  if (D.line == 0)
    return;
  shell::MSGPUT("The");
  shell::MSGAPP(1, D.record);
  shell::MSGAPP(1, D.formatted ? "record at line" : "record at record");
  shell::MSGINT(1, static_cast<int>(std::min<long long>(D.line, INT_MAX)));
  shell::MSGAPP(1, "of");
  shell::MSGAPP(1, FILE);
  shell::MSGAPP(1, "was read as a table's declaration, not as a record: its first number,");
  shell::MSGINT(1, helvik::rounded(D.first));
  shell::MSGAPP(0, ",");
  shell::append_unbroken(1, "is negative.");
  shell::MSGUSE(2);
}

void records_lost(const TakenLine& T, const DeclaredLine& D, std::string_view FILE)
{
  // Each call issues its own message or, with nothing kept, stays silent, so the refusal itself
  // must already have been issued.
  taken_in(T, FILE);
  declared_in(D, FILE);
}

void records_lost(const ModelReferences& M)
{
  records_lost(M.taken, M.declared, M.file);
}

} // namespace interface::kept
