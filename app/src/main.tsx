import type { ExamData } from './model';
import { startPage } from './ui/boot/startPage';

/** Draws the page into a root of its own once the exam data has arrived. */
export function startApp(examData: Promise<ExamData>): Promise<boolean> {
  const container = document.createElement('div');
  container.id = 'app';
  document.body.append(container);
  return startPage(container, examData);
}
