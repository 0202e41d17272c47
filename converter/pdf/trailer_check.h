#pragma once

class BaseStream;

// For a file whose cross-reference table had to be rebuilt: scans it line by line, as the
// rebuild does, and parses the dictionary after every line that starts with "trailer". False
// when one of them does not parse at all: such a file does not open, even when an earlier
// trailer was usable (Poppler would go on with the part it could read, or the earlier one).
bool TrailersParse(BaseStream& file);
