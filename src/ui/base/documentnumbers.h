#pragma once
// The decimal separator of numbers in documents: one value for the whole run
// of the editor, handed to every core tool that reads or writes numbers. It
// starts from the system's regional settings; a map sheet run with a 2000 zone
// and every coordinate transformation leave it at the period from then on.

char DocumentDecimalSeparator();
void SetDocumentDecimalSeparator(char separator);

// The decimal point of the system's regional settings ("." when it is not a
// plain printable ASCII character).
char SystemDecimalSeparator();
