#pragma once

// The package-level property facades a document loads.
#include "word/paragraphs/WordApplicationProperties.h"
#include "word/paragraphs/WordBibliography.h"
#include "word/paragraphs/WordCustomProperties.h"
#include "word/paragraphs/WordDocumentStatistics.h"
#include "word/paragraphs/WordDocumentVariables.h"
