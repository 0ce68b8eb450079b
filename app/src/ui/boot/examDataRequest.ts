import { loadExamData } from './loadExamData';

// Imported first by the entry point, so the document's transfer overlaps the evaluation of the
// libraries that follow it in the script.
export const examDataRequest = loadExamData();
