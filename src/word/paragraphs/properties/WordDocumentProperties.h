#pragma once

// The package-level property facades a document loads.
#include "word/paragraphs/properties/WordApplicationProperties.h"
#include "word/paragraphs/properties/WordBibliography.h"
#include "word/paragraphs/properties/WordCustomProperties.h"
#include "word/paragraphs/properties/WordDocumentStatistics.h"
#include "word/paragraphs/properties/WordDocumentVariables.h"
