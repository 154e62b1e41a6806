// status.h: the status codes of the results database, 7301 to 7356 and 7399, and EMSG73, which
// gives a status its fixed 60-character text.
#ifndef HELVIK_STATUS_H
#define HELVIK_STATUS_H

#include "platform/text.h"

namespace helvik {

//! The length of a status text.
constexpr int STATUS_TEXT_LENGTH = 60;

//! The statuses by name (rdb: the results database), with the number each keeps in IERR, in
//! stored listings and for callers. A routine returns one negated after it has written its error
//! lines, as it is when the status only reports (an end reached, a table already there).
//! 7320, 7323, 7329, 7330, 7340, 7343, 7348, 7350 and 7355 have no text and are not used.
namespace rdb {
// clang-format off
constexpr int END_OF_FILE = 7301;               // End of result file.
constexpr int END_OF_SUPERELEMENT = 7302;       // End of superelement.
constexpr int END_OF_GROUP_TYPE = 7303;         // End of data group type.
constexpr int GROUP_LONGER_THAN_BUFFER = 7304;  // Data group longer than buffer.
constexpr int REFERENCE_OUTSIDE_TABLE = 7305;   // Reference outside pointer table.
constexpr int RECORD_EMPTY = 7306;              // Record is empty or not established.
constexpr int RECORD_ALREADY_ESTABLISHED = 7307; // Record already established, same reference.
constexpr int IMPOSSIBLE_FILE_TYPE = 7308;      // Impossible file type for operation.
constexpr int NO_POINTER_TABLE = 7309;          // Pointer table is not established.
constexpr int TABLE_EXISTS = 7310;              // Pointer table already exists.
constexpr int SCRATCH_NOT_LOCATED = 7311;       // Scratch array not located.
constexpr int TABLE_CREATE_FAILED = 7312;       // Failure to create pointer table.
constexpr int TABLE_ALLOCATION_ERROR = 7313;    // Error in allocation of pointer table.
constexpr int TABLE_WRITE_ERROR = 7314;         // Error writing to pointer table.
constexpr int ADDRESSABLE_WRITE_ERROR = 7315;   // Error writing to addressable results file.
constexpr int FORMATTED_WRITE_ERROR = 7316;     // Error writing to formatted results file.
constexpr int UNFORMATTED_WRITE_ERROR = 7317;   // Error writing to unformatted results file.
constexpr int RECORD_ALLOCATION_ERROR = 7318;   // Error in allocation of result file record.
constexpr int WRITING_NOT_ALLOWED = 7319;       // Writing is not allowed on this file.
constexpr int TABLE_TEMPORARY = 7321;           // Pointer table is temporary and not completed.
constexpr int TABLE_RELEASE_FAILED = 7322;      // Failure to release pointer table.
constexpr int TABLE_READ_ERROR = 7324;          // Error reading pointer table.
constexpr int ADDRESSABLE_READ_ERROR = 7325;    // Error reading addressable result file.
constexpr int FORMATTED_READ_ERROR = 7326;      // Error reading from formatted results file.
constexpr int UNFORMATTED_READ_ERROR = 7327;    // Error reading from unformatted results file.
constexpr int RECORD_RELEASE_FAILED = 7328;     // Failure to release record.
constexpr int UNKNOWN_GROUP_TYPE = 7331;        // Unknown data group type.
constexpr int POINTER_OUTSIDE_RECORD = 7332;    // Pointer is outside record size.
constexpr int TABLE_REDUCTION_IGNORED = 7333;   // Attempt to reduce pointer table size is ignored.
constexpr int TOO_MANY_TABLE_HEADERS = 7334;    // Maximum number of pointer table headers exceeded.
constexpr int REFERENCE_TOO_LARGE = 7335;       // Maximum reference value exceeded.
constexpr int REFERENCE_NOT_POSITIVE = 7336;    // Reference value is zero or negative.
constexpr int TABLE_CORRUPTED = 7337;           // Pointer table is empty or corrupted.
constexpr int WRONG_REFERENCE_COUNT = 7338;     // Wrong number of Reference values.
constexpr int UNSUPPORTED_GROUP_TYPE = 7339;    // Unsupported data group type.
constexpr int NOT_A_RESULTS_DATABASE = 7341;    // File does not contain result data base.
constexpr int SAME_REFERENCE_EXISTS = 7342;     // Result data with same reference already exists.
constexpr int KEY_TABLE_UPDATE_FAILED = 7344;   // Impossible to update file key table.
constexpr int REFERENCE_NOT_FOUND = 7345;       // Specified Reference not found.
constexpr int RESULT_NOT_FOUND = 7346;          // Result data not found.
constexpr int RESULT_ALREADY_EXISTS = 7347;     // Result data with same reference already exists.
constexpr int CLOSE_ERROR = 7349;               // Error closing direct access results file.
constexpr int MORE_RECORDS_SAME_ID = 7351;      // More records with same identification.
constexpr int LAST_RECORD_SAME_ID = 7352;       // Last record with this identification.
constexpr int TYPE5_NOT_EXTENDABLE = 7353;      // Record type 5 cannot be extended by PREM73.
constexpr int PRECISION_CHANGED = 7354;         // Data precision has changed.
constexpr int RECORD_DESTROYED = 7356;          // Record is empty or destroyed.
constexpr int GENERAL_FAILURE = 7399;           // no text: no slot free, broken chain, bad header
// clang-format on
} // namespace rdb

//! EMSG73: TEXT receives the text of status ISTAT (either sign), cut or blank-filled to TEXT's
//! length: entry |ISTAT| - 7300 of the table for 7301 .. 7356, else "ERROR MESSAGE NOT DEFINED,
//! $$$$$$$$$". When TEXT then holds a "$", ISTAT (with its sign) is written right-justified in
//! characters 28 to 36 (TEXT of at least 36 characters). No status; cannot fail.
void EMSG73(int ISTAT, platform::Chars TEXT);

} // namespace helvik

#endif // HELVIK_STATUS_H
